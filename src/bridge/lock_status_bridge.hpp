#pragma once
#include <string_view>

#include "business_object/lock_status_bo.hpp"
#include "general/error.hpp"
#include "mac/services/lock/lock_models.hpp"

namespace app::bridge::lock_status_bridge {

inline constexpr std::string_view kModule = "app::bridge::lock_status_bridge";

// Each source maps on its own; a source that failed gives "unknown".
business_object::LockStatusBOModel to_lock_status(
    const general::VResult<mac::services::lock::ActivationLockModel>& activation,
    const general::VResult<mac::services::lock::EnrollmentModel>& enrollment);

struct LockStatusBridge {
  // Never fails: what cannot be read is "unknown".
  static business_object::LockStatusBOModel get_lock_status();
};

}  // namespace app::bridge::lock_status_bridge

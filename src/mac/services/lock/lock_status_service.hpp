#pragma once
// Whether the machine is still tied to an owner: Activation Lock from the hardware
// profile and remote-management enrolment from `profiles`.
#include <string_view>

#include "general/error.hpp"
#include "mac/services/lock/lock_models.hpp"

namespace app::mac::services::lock {

inline constexpr std::string_view kModule = "app::mac::services::lock";

struct LockStatusService {
  // The first hardware item's Activation Lock key; CustomError "No data found" when the
  // document has no item.
  static general::VResult<ActivationLockModel> get_activation_lock();
  // `profiles status -type enrollment`, read by parse_enrollment_status.
  static general::VResult<EnrollmentModel> get_enrollment();
};

}  // namespace app::mac::services::lock

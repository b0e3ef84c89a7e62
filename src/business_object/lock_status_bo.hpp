#pragma once
#include <string>
#include <string_view>

#include "record/record.hpp"

namespace app::business_object {

// The values of the three states.
namespace lock_state {
inline constexpr std::string_view kEnabled = "enabled";
inline constexpr std::string_view kDisabled = "disabled";
inline constexpr std::string_view kYes = "yes";
inline constexpr std::string_view kNo = "no";
inline constexpr std::string_view kUnknown = "unknown";
}  // namespace lock_state

// Data of get_lock_status: Activation Lock "enabled" / "disabled" / "unknown", and
// remote-management and DEP enrolment "yes" / "no" / "unknown".
struct LockStatusBOModel {
  KELVRA_RECORD(LockStatusBOModel)
  std::string activation_lock;
  std::string mdm_enrollment;
  std::string dep_enrollment;
  static constexpr auto fields() {
    return std::tuple{KELVRA_FIELD(activation_lock, "activationLock"),
                      KELVRA_FIELD(mdm_enrollment, "mdmEnrollment"),
                      KELVRA_FIELD(dep_enrollment, "depEnrollment")};
  }
};

}  // namespace app::business_object

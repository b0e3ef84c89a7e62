#pragma once
#include <optional>
#include <string>

#include "record/record.hpp"

namespace app::mac::services::lock {

// One item of SPHardwareDataType, only the Activation Lock key. It is present on T2 and
// Apple-silicon Macs ("activation_lock_enabled" / "activation_lock_disabled").
struct ActivationLockModel {
  KELVRA_RECORD(ActivationLockModel)
  std::optional<std::string> activation_lock_status;
  static constexpr auto fields() {
    return std::tuple{KELVRA_FIELD(activation_lock_status, "activation_lock_status")};
  }
};

// What `profiles status -type enrollment` says; a line that is missing or that holds
// neither Yes nor No leaves its field absent.
struct EnrollmentModel {
  KELVRA_RECORD(EnrollmentModel)
  std::optional<bool> enrolled_via_dep;
  std::optional<bool> mdm_enrollment;
  static constexpr auto fields() {
    return std::tuple{KELVRA_FIELD(enrolled_via_dep, "Enrolled via DEP"),
                      KELVRA_FIELD(mdm_enrollment, "MDM enrollment")};
  }
};

}  // namespace app::mac::services::lock

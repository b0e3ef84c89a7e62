#pragma once
// Reading the text of `profiles status -type enrollment`:
//   Enrolled via DEP: No
//   MDM enrollment: Yes (User Approved)
#include <string_view>

#include "general/error.hpp"
#include "mac/services/lock/lock_models.hpp"

namespace app::mac::services::lock {

// The two answers; CustomError "no enrollment status" when neither line can be read.
general::VResult<EnrollmentModel> parse_enrollment_status(std::string_view text);

}  // namespace app::mac::services::lock

/*
 * Scans the tool's text line by line for two labels and turns the word after each into an optional
 * bool. Other lines are ignored, and one readable answer is enough for success.
 */
#include "mac/services/lock/enrollment_status.hpp"

#include <optional>

#include "general/text.hpp"

namespace app::mac::services::lock {
namespace {

constexpr std::string_view kDepLabel = "Enrolled via DEP:";
constexpr std::string_view kMdmLabel = "MDM enrollment:";

// "Yes", "Yes (User Approved)" and "No" read; anything else does not.
std::optional<bool> yes_or_no(std::string_view value) {
  // "Yes (User Approved)" is cut at index 3 to "Yes"; with no blank or bracket the whole value is
  // compared. Case matters.
  const auto word = value.substr(0, value.find_first_of(" ("));
  if (word == "Yes") return true;
  if (word == "No") return false;
  return std::nullopt;
}

}  // namespace

general::VResult<EnrollmentModel> parse_enrollment_status(std::string_view text) {
  EnrollmentModel model;
  while (!text.empty()) {
    const auto end = text.find('\n');
    const std::string_view line = general::trim_blanks(text.substr(0, end));
    // The last line may lack a newline. npos + 1 wraps to 0, so without this case the same text
    // would be scanned forever.
    text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
    // The first readable answer wins; an unreadable one leaves the field empty, so a later line
    // with the same label can still fill it.
    if (line.starts_with(kDepLabel) && !model.enrolled_via_dep)
      model.enrolled_via_dep = yes_or_no(general::trim_blanks(line.substr(kDepLabel.size())));
    else if (line.starts_with(kMdmLabel) && !model.mdm_enrollment)
      model.mdm_enrollment = yes_or_no(general::trim_blanks(line.substr(kMdmLabel.size())));
  }
  if (!model.enrolled_via_dep && !model.mdm_enrollment)
    return Err{general::VornError::custom("no enrollment status")};
  return model;
}

}  // namespace app::mac::services::lock

/*
 * Turns the lock data into two coloured rows, activation lock above remote management, or into no
 * rows when the data is null or not an object. A field that as_text cannot supply falls back to
 * the unknown state, so it gives a warning row instead of a missing one.
 */
#include "report/lock_status_line.hpp"

#include "business_object/lock_status_bo.hpp"
#include "report/display_values.hpp"

namespace app::report {
namespace {

namespace state = business_object::lock_state;

LineText row(std::string text, Colour colour) { return LineText{{std::move(text), colour}, {}, {}}; }

}  // namespace

std::vector<LineText> lock_status_texts(const nlohmann::json* lock_status) {
  if (!lock_status || !lock_status->is_object()) return {};
  const auto activation = as_text(lock_status, "activationLock").value_or(std::string(state::kUnknown));
  // One yes from either source shows as enrolled, while not enrolled needs a no from both: mdm no
  // with dep unknown gives the warning row.
  const auto mdm = as_text(lock_status, "mdmEnrollment").value_or(std::string(state::kUnknown));
  const auto dep = as_text(lock_status, "depEnrollment").value_or(std::string(state::kUnknown));

  std::vector<LineText> rows;
  if (activation == state::kEnabled) rows.push_back(row("激活锁：已开启", Colour::Error));
  else if (activation == state::kDisabled) rows.push_back(row("激活锁：已关闭", Colour::Success));
  else rows.push_back(row("激活锁：未知", Colour::Warning));

  // Assigned through DEP counts as enrolled: the machine enrols itself again after a reset.
  if (mdm == state::kYes || dep == state::kYes) rows.push_back(row("远程管理：已注册", Colour::Error));
  else if (mdm == state::kNo && dep == state::kNo) rows.push_back(row("远程管理：未注册", Colour::Success));
  else rows.push_back(row("远程管理：未知", Colour::Warning));
  return rows;
}

}  // namespace app::report

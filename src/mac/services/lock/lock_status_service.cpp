/*
 * Answers two independent questions, one from the hardware profile and one from a command's text;
 * either can fail without affecting the other.
 */
#include "mac/services/lock/lock_status_service.hpp"

#include "general/log.hpp"
#include "mac/services/lock/enrollment_status.hpp"
#include "mac/utils/profiler.hpp"
#include "mac/utils/run_tool.hpp"

namespace app::mac::services::lock {

general::VResult<ActivationLockModel> LockStatusService::get_activation_lock() {
  auto document = utils::profiler_read<ActivationLockModel>("SPHardwareDataType", kModule);
  if (!document) return Err{std::move(document).error()};
  const auto* items = utils::first_items(*document);
  if (!items || items->empty()) return Err{general::VornError::custom("No data found")};
  // An item without the Activation Lock key still counts as success, with the field absent, so
  // callers must test the field as well.
  return items->front();
}

general::VResult<EnrollmentModel> LockStatusService::get_enrollment() {
  const utils::ToolCommand command{"profiles", {"status", "-type", "enrollment"}};
  auto output = utils::run_tool(command);
  if (!output) return Err{std::move(output).error()};
  // Logged before parsing, so text that the parser rejects can still be found in the log.
  log::info(kModule, utils::command_line(command) + ": " + *output);
  return parse_enrollment_status(*output);
}

}  // namespace app::mac::services::lock

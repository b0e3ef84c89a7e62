/*
 * Runs osascript to set the output volume to 100 and turns the runner's outcome, success or error,
 * into one log line; the outcome itself is not passed on to the caller.
 */
#include "general/volume/volume_service.hpp"

#include "general/debug_text.hpp"
#include "general/log.hpp"
#include "mac/utils/run_tool.hpp"

namespace app::general::volume {

namespace {
// One-line debug form of the runner's outcome: Ok("text") or Err(IoError("...")).
std::string outcome_line(const VResult<std::string>& outcome) {
  if (outcome) return "Ok(" + quoted(*outcome) + ")";
  const auto& kind = outcome.error().kind();
  const std::string message = std::visit(
      [](const auto& k) -> std::string {
        // Kinds without a message member give an empty text, for which the return below leaves out
        // the inner parentheses.
        if constexpr (requires { k.message; }) return quoted(k.message);
        else return "";
      },
      kind);
  return "Err(" + std::string(outcome.error().kind_name()) + (message.empty() ? "" : "(" + message + ")") + ")";
}
}  // namespace

bool VolumeService::set_volume_max() {
  const auto outcome = mac::utils::run_tool({"osascript", {"-e", "set volume output volume 100"}});
  log::info(kModule, "set_volume_max: " + outcome_line(outcome));
  return true;
}

}  // namespace app::general::volume

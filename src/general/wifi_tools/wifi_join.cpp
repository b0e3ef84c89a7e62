#include "general/wifi_tools/wifi_join.hpp"

#include "general/debug_text.hpp"
#include "mac/utils/run_tool.hpp"

namespace app::general::wifi_tools {

namespace {
constexpr std::string_view kHiddenPassword = "******";

// The runner names the failing command line in its error text; the password must not
// travel on with it.
std::string without_password(std::string text, const mac::utils::ToolCommand& command,
                             const mac::utils::ToolCommand& shown) {
  const std::string secret_line = mac::utils::command_line(command);
  const std::string shown_line = mac::utils::command_line(shown);
  for (auto at = text.find(secret_line); at != std::string::npos; at = text.find(secret_line, at + shown_line.size()))
    text.replace(at, secret_line.size(), shown_line);
  return text;
}
}  // namespace

std::string WifiJoinError::debug() const { return "FailedToConnect(" + quoted(message) + ")"; }

JoinOutcome NetworksetupJoiner::join(const std::string& ssid, const std::string& password) {
  const mac::utils::ToolCommand command{"networksetup", {"-setairportnetwork", port_, ssid, password}};
  const mac::utils::ToolCommand shown{"networksetup", {"-setairportnetwork", port_, ssid, std::string(kHiddenPassword)}};
  auto output = mac::utils::run_tool(command);
  if (!output) {
    std::string message;
    if (const auto* io = std::get_if<IoError>(&output.error().kind())) message = io->message;
    else message = std::string(output.error().kind_name());
    return Err{WifiJoinError{without_password(std::move(message), command, shown)}};
  }
  // networksetup prints nothing when it joined, and a complaint ("Could not find network",
  // "Failed to join network") when it did not, still ending with status 0.
  return output->empty();
}

}  // namespace app::general::wifi_tools

/*
 * Runs a Wi-Fi join on a separate thread and folds its outcome, or an exception from it, into one
 * command result.
 */
#include "general/wifi_tools/wifi_tools.hpp"

#include <exception>
#include <future>

#include "general/debug_text.hpp"
#include "general/log.hpp"

namespace app::general::wifi_tools {

std::unique_ptr<WifiJoiner> WIFITools::default_joiner(const std::string& port) {
  return std::make_unique<NetworksetupJoiner>(port);
}

VResult<bool> WIFITools::connect_wifi(const std::string& port, const std::string& ssid, const std::string& password,
                                      const JoinerFactory& make_joiner) {
  // The lambda may hold references because this function stays in get() until the thread is done.
  auto work = std::async(std::launch::async, [&]() -> JoinOutcome {
    auto joiner = make_joiner(port);
    log::info(kModule, "wifi ssid: " + quoted(ssid));
    return joiner->join(ssid, password);
  });
  JoinOutcome outcome = Err{WifiJoinError{"the join did not run"}};
  try {
    outcome = work.get();
  } catch (const std::exception& e) {
    // The blocking work itself broke down: answered like a failure of the facility.
    outcome = Err{WifiJoinError{std::string("join work failed: ") + e.what()}};
  }
  // Only a facility failure becomes an error; a join that ran but was not confirmed passes on as
  // Ok(false).
  if (!outcome) return Err{VornError::custom("Failed to connect to WiFi: " + outcome.error().debug())};
  return *outcome;
}

}  // namespace app::general::wifi_tools

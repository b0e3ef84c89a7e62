#pragma once
// Joining the station's Wi-Fi network.
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "general/error.hpp"
#include "general/wifi_tools/wifi_join.hpp"

namespace app::general::wifi_tools {

inline constexpr std::string_view kModule = "app::general::wifi_tools";

// Builds the join facility for one interface (the device name of the Wi-Fi port).
using JoinerFactory = std::function<std::unique_ptr<WifiJoiner>(const std::string& port)>;

struct WIFITools {
  // Joins `port` to the network on a thread for blocking work and waits for it. Logs the
  // network name (never the password). Ok(confirmed) when the facility reports no error;
  // CustomError "Failed to connect to WiFi: <facility error>" otherwise.
  static VResult<bool> connect_wifi(const std::string& port, const std::string& ssid, const std::string& password,
                                    const JoinerFactory& make_joiner = default_joiner);

  static std::unique_ptr<WifiJoiner> default_joiner(const std::string& port);
};

}  // namespace app::general::wifi_tools

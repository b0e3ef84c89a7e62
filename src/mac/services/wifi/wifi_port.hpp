#pragma once
// Finding the Wi-Fi device name in `networksetup -listallhardwareports` output.
#include <optional>
#include <string>
#include <string_view>

namespace app::mac::services::wifi {

// The device of the first hardware-port block that mentions Wi-Fi and names a device;
// nullopt when no block does.
std::optional<std::string> find_wifi_device(std::string_view listing);

}  // namespace app::mac::services::wifi

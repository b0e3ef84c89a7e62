#pragma once
// The commands that read the machine's facts, in the order the main window issues them
// at start: each is timed in the log, and `kelvra-cli report` runs them all at once.
#include <array>
#include <string_view>

namespace app::invoke {

inline constexpr std::array<std::string_view, 16> kFactCommands = {
    "get_mac_address",  "get_device_info",         "get_os_info",      "get_cpu_info",
    "get_memory_info",  "get_disk_info",           "get_graphics_card", "get_monitor_info",
    "get_sd_card_is_removed", "get_battery_info",  "get_battery_is_charging", "get_wifi_info",
    "get_bluetooth_info", "get_supported_features", "auto_inspection",  "get_lock_status"};

}  // namespace app::invoke

#pragma once
// The Wi-Fi adapter: its device name, its power state and its profiler record.
#include <string>
#include <string_view>

#include "general/error.hpp"
#include "mac/services/wifi/wifi_models.hpp"

namespace app::mac::services::wifi {

inline constexpr std::string_view kModule = "app::mac::services::wifi";

class WIFIInfoService {
 public:
  // The Wi-Fi device name from the hardware-port listing; "en0" when none is found.
  static std::string get_wifi_port();
  // Whether Wi-Fi power is on; switches it on when it is off. False on any failure.
  static bool is_wifi_enable();
  // The profiler record of the Wi-Fi device.
  static general::VResult<WIFIInfoModel> get_wifi_info();
};

}  // namespace app::mac::services::wifi

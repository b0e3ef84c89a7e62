#pragma once
// The battery: registry entry of AppleSmartBattery plus the power profile's health summary.
#include <string_view>

#include "general/error.hpp"
#include "mac/services/battery_info/battery_models.hpp"

namespace app::mac::services::battery_info {

inline constexpr std::string_view kModule = "app::mac::services::battery_info";

struct BatteryInfoService {
  static general::VResult<BatteryInfoServiceModel> get_battery_info();
};

}  // namespace app::mac::services::battery_info

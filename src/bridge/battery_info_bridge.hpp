/*
 * Declares the battery mapping apart from the probe that feeds it, so a record from any source can
 * be turned into a reply without running a tool.
 */
#pragma once
#include <string_view>

#include "business_object/battery_info_bo.hpp"
#include "general/error.hpp"
#include "mac/services/battery_info/battery_models.hpp"

namespace app::bridge::battery_info_bridge {

inline constexpr std::string_view kModule = "app::bridge::battery_info_bridge";

business_object::BatteryInfoBOModel to_battery_info(const mac::services::battery_info::BatteryInfoServiceModel& model);

struct BatteryInfoBridge {
  // Runs the probe and maps its record; a probe error is passed on.
  static general::VResult<business_object::BatteryInfoBOModel> get_battery_info();
  // Charging or on external power; false on any probe error.
  static bool get_battery_is_charging();
};

}  // namespace app::bridge::battery_info_bridge

#pragma once
// Health verdict and wear of the battery.
#include "mac/services/battery_info/battery_models.hpp"

namespace app::mac::services::battery_info {

// Sets health and loss from the power profile's battery item (nullptr when there is none).
void apply_battery_health(BatteryInfoServiceModel& model, const PowerBatteryModel* power_item);

}  // namespace app::mac::services::battery_info

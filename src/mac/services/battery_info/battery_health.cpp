/*
 * Derives the battery's health verdict and wear. apply_battery_health prefers the power profile's
 * own percentage and falls back to get_loss_by_capacity, which works from the registry capacities
 * already in the model.
 */
#include "mac/services/battery_info/battery_health.hpp"

#include <algorithm>
#include <cstdio>

#include "mac/utils/text_numbers.hpp"

namespace app::mac::services::battery_info {

float BatteryInfoServiceModel::get_loss_by_capacity() const {
  if (!design_capacity) return 0.0f;
  const std::int64_t max = max_capacity.value_or(0);
  // With a design capacity of 5000, a raw maximum of 4600 and MaxCapacity 100, full stays 4600 and
  // the loss is 8.00; with MaxCapacity 4500, full becomes 4500 and the loss 10.00.
  std::int64_t full = apple_raw_max_capacity.value_or(0);
  // A MaxCapacity up to 100 is a percentage; from 101 on it is a capacity in mAh.
  if (full <= 0 || max >= 101) full = max;
  if (*design_capacity == 0 || full == 0) return 0.0f;
  const float loss = (1.0f - static_cast<float>(full) / static_cast<float>(*design_capacity)) * 100.0f;
  const float rounded = utils::parse_f32(utils::fixed_decimals(loss, 2)).value_or(0.0f);
  // A battery holding more than its design capacity gives a negative loss, reported as 0.
  return std::max(rounded, 0.0f);
}

void apply_battery_health(BatteryInfoServiceModel& model, const PowerBatteryModel* power_item) {
  using enumeration::EnumHealth;
  const PowerBatteryHealthModel* info =
      power_item && power_item->sppower_battery_health_info ? &*power_item->sppower_battery_health_info : nullptr;
  if (!info || !info->sppower_battery_health) {
    model.health = EnumHealth::Unknown;
    model.loss = 0.0f;
    return;
  }
  model.health = utils::contains(*info->sppower_battery_health, "Check Battery") ? EnumHealth::UnHealthy
                                                                                  : EnumHealth::Healthy;
  if (info->sppower_battery_health_maximum_capacity) {
    // "92%" becomes 92, a loss of 8. Text that is no number gives 0 and does not fall back to the
    // capacities.
    const auto percent = utils::parse_f32(utils::remove_all(*info->sppower_battery_health_maximum_capacity, "%"));
    model.loss = percent ? 100.0f - *percent : 0.0f;
  } else {
    model.loss = model.get_loss_by_capacity();
  }
}

}  // namespace app::mac::services::battery_info

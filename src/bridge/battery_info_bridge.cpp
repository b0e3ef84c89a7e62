/*
 * Turns the battery service's record into the reply the commands send. Fields the probe left out
 * become zero, empty text or Unknown, so the mapping itself cannot fail; only the probe can. Both
 * entry points run the probe anew and share one rule for what counts as charging.
 */
#include "bridge/battery_info_bridge.hpp"

#include "general/log.hpp"
#include "mac/services/battery_info/battery_info_service.hpp"
#include "record/record_dump.hpp"

namespace app::bridge::battery_info_bridge {
namespace {

using mac::services::battery_info::BatteryInfoServiceModel;

// External power alone is enough, so a full battery on mains that takes no current still counts.
// An absent flag counts as false.
bool charging(const BatteryInfoServiceModel& model) {
  return model.is_charging.value_or(false) || model.external_connected.value_or(false);
}

// A raw capacity stands in when the plain one is a percentage (100 or less).
std::int64_t capacity_in_mah(std::optional<std::int64_t> plain, std::optional<std::int64_t> raw) {
  // With plain 87 and raw 4500 the result is 4500; with plain 4500 it stays 4500. An absent plain
  // value becomes 0 and so gives way to the raw one, and without a positive raw value the plain
  // one is kept.
  const std::int64_t value = plain.value_or(0);
  return (value <= 100 && raw.value_or(0) > 0) ? *raw : value;
}

}  // namespace

business_object::BatteryInfoBOModel to_battery_info(const BatteryInfoServiceModel& model) {
  business_object::BatteryInfoBOModel out;
  out.capacity = model.design_capacity.value_or(0);
  out.charge_capacity = capacity_in_mah(model.max_capacity, model.apple_raw_max_capacity);
  out.name = model.device_name.value_or("");
  // The reply carries the count as text, so an absent count reads "0".
  out.cycle_count = std::to_string(model.cycle_count.value_or(0));
  out.enter_charge = capacity_in_mah(model.current_capacity, model.apple_raw_current_capacity);
  out.is_charging = charging(model);
  out.serial_number = model.serial.value_or("");
  out.volta = model.voltage.value_or(0);
  out.health = model.health.value_or(enumeration::EnumHealth::Unknown);
  out.loss = model.loss.value_or(0.0f);
  return out;
}

general::VResult<business_object::BatteryInfoBOModel> BatteryInfoBridge::get_battery_info() {
  auto model = mac::services::battery_info::BatteryInfoService::get_battery_info();
  if (!model) return Err{std::move(model).error()};
  log::info_dump(kModule, "battery_info bridge " + record::dump(*model));
  return to_battery_info(*model);
}

bool BatteryInfoBridge::get_battery_is_charging() {
  auto model = mac::services::battery_info::BatteryInfoService::get_battery_info();
  return model && charging(*model);
}

}  // namespace app::bridge::battery_info_bridge

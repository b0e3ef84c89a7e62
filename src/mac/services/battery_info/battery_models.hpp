/*
 * Defines the records that the battery probe fills from property lists. Each record's fields()
 * pairs its members with the keys they are read from, and members are optional so that absence
 * stays distinct from zero. The registry record also carries the final verdict, while the two
 * power-profile records serve only as input to it.
 */
#pragma once
// Records of the battery probe: the smart-battery registry entry and the power profile.
#include <cstdint>
#include <optional>
#include <string>

#include "enumeration/enum_health.hpp"
#include "record/record.hpp"

namespace app::mac::services::battery_info {

// One element of `ioreg -arn AppleSmartBattery`; health and loss are computed.
struct BatteryInfoServiceModel {
  KELVRA_RECORD(BatteryInfoServiceModel)
  std::optional<std::int64_t> apple_raw_current_capacity;
  // Preferred over max_capacity for the wear calculation when positive, unless max_capacity is
  // itself above 100.
  std::optional<std::int64_t> apple_raw_max_capacity;
  std::optional<std::int64_t> current_capacity;
  std::optional<std::int32_t> cycle_count;
  // The divisor of the wear calculation; when absent or zero, the computed loss is 0.
  std::optional<std::int64_t> design_capacity;
  std::optional<std::string> device_name;
  std::optional<bool> is_charging;
  std::optional<std::int64_t> max_capacity;
  std::optional<std::string> serial;
  std::optional<std::int64_t> voltage;
  std::optional<bool> external_connected;
  // Health and loss have keys in fields() like the rest, but apply_battery_health sets both on
  // every path, replacing whatever was parsed.
  std::optional<enumeration::EnumHealth> health;
  std::optional<float> loss;
  static constexpr auto fields() {
    return std::tuple{KELVRA_FIELD(apple_raw_current_capacity, "AppleRawCurrentCapacity"),
                      KELVRA_FIELD(apple_raw_max_capacity, "AppleRawMaxCapacity"),
                      KELVRA_FIELD(current_capacity, "CurrentCapacity"),
                      KELVRA_FIELD(cycle_count, "CycleCount"),
                      KELVRA_FIELD(design_capacity, "DesignCapacity"),
                      KELVRA_FIELD(device_name, "DeviceName"),
                      KELVRA_FIELD(is_charging, "IsCharging"),
                      KELVRA_FIELD(max_capacity, "MaxCapacity"),
                      KELVRA_FIELD(serial, "Serial"),
                      KELVRA_FIELD(voltage, "Voltage"),
                      KELVRA_FIELD(external_connected, "ExternalConnected"),
                      KELVRA_FIELD(health, "Health"),
                      KELVRA_FIELD(loss, "Loss")};
  }

  // Wear in percent from design and full-charge capacities, two decimals, never below 0.
  float get_loss_by_capacity() const;
};

// The health summary nested in a battery item. Without the verdict text the result is Unknown,
// even if the maximum capacity is present.
struct PowerBatteryHealthModel {
  KELVRA_RECORD(PowerBatteryHealthModel)
  std::optional<std::string> sppower_battery_health;
  // Percentage kept as text, since it may carry a "%" sign that is removed before parsing. When
  // present, it takes precedence over the capacities.
  std::optional<std::string> sppower_battery_health_maximum_capacity;
  static constexpr auto fields() {
    return std::tuple{KELVRA_FIELD(sppower_battery_health, "sppower_battery_health"),
                      KELVRA_FIELD(sppower_battery_health_maximum_capacity, "sppower_battery_health_maximum_capacity")};
  }
};

// One item of SPPowerDataType.
struct PowerBatteryModel {
  KELVRA_RECORD(PowerBatteryModel)
  std::optional<std::string> name;
  // Empty when the item has no such member, which is treated like having no battery item.
  std::optional<PowerBatteryHealthModel> sppower_battery_health_info;
  static constexpr auto fields() {
    return std::tuple{KELVRA_FIELD(name, "_name"),
                      KELVRA_FIELD(sppower_battery_health_info, "sppower_battery_health_info")};
  }
};

}  // namespace app::mac::services::battery_info

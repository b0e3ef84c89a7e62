/*
 * Carries one battery reading to the page. The field table sets the JSON keys apart from the
 * member names, and its order is the order of the keys in the output, so changing a key changes
 * what the page receives.
 */
#pragma once
#include <cstdint>
#include <string>

#include "enumeration/enum_health.hpp"
#include "record/record.hpp"

namespace app::business_object {

struct BatteryInfoBOModel {
  KELVRA_RECORD(BatteryInfoBOModel)
  std::int64_t capacity = 0;
  std::int64_t charge_capacity = 0;
  std::string name;
  // Kept as text, so it is written as a JSON string, unlike the integer charge values.
  std::string cycle_count;
  std::int64_t enter_charge = 0;
  bool is_charging = false;
  std::string serial_number;
  std::int64_t volta = 0;
  // Reaches JSON as the enumerator's integer, not its name.
  enumeration::EnumHealth health = enumeration::EnumHealth::Unknown;
  float loss = 0.0f;
  static constexpr auto fields() {
    return std::tuple{KELVRA_FIELD(capacity, "capacity"),
                      KELVRA_FIELD(charge_capacity, "chargeCapacity"),
                      KELVRA_FIELD(name, "name"),
                      KELVRA_FIELD(cycle_count, "cycleCount"),
                      KELVRA_FIELD(enter_charge, "enterCharge"),
                      KELVRA_FIELD(is_charging, "isCharging"),
                      KELVRA_FIELD(serial_number, "serialNumber"),
                      KELVRA_FIELD(volta, "volta"),
                      KELVRA_FIELD(health, "health"),
                      KELVRA_FIELD(loss, "loss")};
  }
};

}  // namespace app::business_object

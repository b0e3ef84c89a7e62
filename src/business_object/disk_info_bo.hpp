/*
 * Describes one disk for a reply. Both enumerations start at Unknown and the numbers at zero, so
 * an unfilled record claims neither a type nor a health state.
 */
#pragma once
#include <cstdint>
#include <string>

#include "enumeration/enum_disk_type.hpp"
#include "enumeration/enum_health.hpp"
#include "record/record.hpp"

namespace app::business_object {

struct DiskInfoBOModel {
  KELVRA_RECORD(DiskInfoBOModel)
  std::string serial_number;
  // Only 32 bits wide, so a value above 2147483647 cannot be held, unlike in power_hours.
  std::int32_t size = 0;
  enumeration::EnumDiskType disk_type = enumeration::EnumDiskType::Unknown;
  std::string name;
  bool smart = false;
  enumeration::EnumHealth health = enumeration::EnumHealth::Unknown;
  std::int64_t power_hours = 0;
  static constexpr auto fields() {
    return std::tuple{KELVRA_FIELD(serial_number, "serialNumber"), KELVRA_FIELD(size, "size"),
                      KELVRA_FIELD(disk_type, "diskType"),         KELVRA_FIELD(name, "name"),
                      KELVRA_FIELD(smart, "smart"),                KELVRA_FIELD(health, "health"),
                      KELVRA_FIELD(power_hours, "powerHours")};
  }
};

}  // namespace app::business_object

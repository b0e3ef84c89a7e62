/*
 * Describes one memory module for a reply. Texts start empty and numbers at zero, so a value that
 * was not set is written as "" or 0, not as null.
 */
#pragma once
#include <cstdint>
#include <string>

#include "record/record.hpp"

namespace app::business_object {

struct MemoryInfoBOModel {
  KELVRA_RECORD(MemoryInfoBOModel)
  std::string name;
  std::string manufacturer;
  std::int64_t size = 0;
  std::string memory_type;
  std::int32_t speed = 0;
  static constexpr auto fields() {
    return std::tuple{KELVRA_FIELD(name, "name"), KELVRA_FIELD(manufacturer, "manufacturer"),
                      KELVRA_FIELD(size, "size"), KELVRA_FIELD(memory_type, "memoryType"),
                      KELVRA_FIELD(speed, "speed")};
  }
};

}  // namespace app::business_object

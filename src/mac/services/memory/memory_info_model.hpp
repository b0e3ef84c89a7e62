#pragma once
#include <optional>
#include <string>
#include <vector>

#include "record/record.hpp"

namespace app::mac::services::memory {

// One item of SPMemoryDataType: a module, or a slot group holding modules in `items`.
struct MemoryInfoModel {
  KELVRA_RECORD(MemoryInfoModel)
  std::optional<std::vector<MemoryInfoModel>> items;
  std::optional<std::string> name;
  std::optional<std::string> dimm_speed;
  std::optional<std::string> dimm_size;
  // Total size on machines with built-in memory (the key is the data type's name).
  std::optional<std::string> memory_data_type;
  std::optional<std::string> dimm_manufacturer;
  std::optional<std::string> dimm_type;
  static constexpr auto fields() {
    return std::tuple{KELVRA_FIELD(items, "_items"),
                      KELVRA_FIELD(name, "_name"),
                      KELVRA_FIELD(dimm_speed, "dimm_speed"),
                      KELVRA_FIELD(dimm_size, "dimm_size"),
                      KELVRA_FIELD(memory_data_type, "SPMemoryDataType"),
                      KELVRA_FIELD(dimm_manufacturer, "dimm_manufacturer"),
                      KELVRA_FIELD(dimm_type, "dimm_type")};
  }
};

}  // namespace app::mac::services::memory

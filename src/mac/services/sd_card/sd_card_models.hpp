#pragma once
// Records read from `system_profiler SPCardReaderDataType -xml`.
#include <optional>
#include <string>
#include <vector>

#include "record/record.hpp"

namespace app::mac::services::sd_card {

// One entry under a card reader (a card when one is inserted).
struct SDCardReaderItemModel {
  KELVRA_RECORD(SDCardReaderItemModel)
  std::optional<std::string> type;
  static constexpr auto fields() { return std::tuple{KELVRA_FIELD(type, "type")}; }
};

// One card reader; its `_items` key is required.
struct SDCardReaderModel {
  KELVRA_RECORD(SDCardReaderModel)
  std::vector<SDCardReaderItemModel> items;
  std::optional<std::string> name;
  static constexpr auto fields() { return std::tuple{KELVRA_FIELD(items, "_items"), KELVRA_FIELD(name, "_name")}; }
};

}  // namespace app::mac::services::sd_card

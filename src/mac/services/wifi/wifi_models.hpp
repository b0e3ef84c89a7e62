#pragma once
// Records read from `system_profiler SPAirPortDataType -xml`.
#include <optional>
#include <string>
#include <vector>

#include "record/record.hpp"

namespace app::mac::services::wifi {

// One wireless interface.
struct WIFIInfoModel {
  KELVRA_RECORD(WIFIInfoModel)
  std::optional<std::string> name;
  std::optional<std::string> supported_phymodes;
  std::optional<std::string> card_type;
  static constexpr auto fields() {
    return std::tuple{KELVRA_FIELD(name, "_name"), KELVRA_FIELD(supported_phymodes, "spairport_supported_phymodes"),
                      KELVRA_FIELD(card_type, "spairport_wireless_card_type")};
  }
};

// One item of the data type: the machine's wireless interfaces.
struct WIFIInfoItemModel {
  KELVRA_RECORD(WIFIInfoItemModel)
  std::optional<std::vector<WIFIInfoModel>> spairport_airport_interfaces;
  static constexpr auto fields() {
    return std::tuple{KELVRA_FIELD(spairport_airport_interfaces, "spairport_airport_interfaces")};
  }
};

}  // namespace app::mac::services::wifi

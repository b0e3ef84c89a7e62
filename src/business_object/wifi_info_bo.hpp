/*
 * Holds two texts; the bridge fills the name with the card type and PHY modes joined in one line.
 */
#pragma once
// Data of get_wifi_info.
#include <string>

#include "record/record.hpp"

namespace app::business_object {

struct WIFIInfoBOModel {
  KELVRA_RECORD(WIFIInfoBOModel)
  std::string name;
  std::string manufacturer;
  static constexpr auto fields() {
    return std::tuple{KELVRA_FIELD(name, "name"), KELVRA_FIELD(manufacturer, "manufacturer")};
  }
};

}  // namespace app::business_object

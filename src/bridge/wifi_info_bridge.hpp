#pragma once
#include "business_object/wifi_info_bo.hpp"
#include "general/error.hpp"

namespace app::bridge {

struct WIFIInfoBridge {
  // The card type and PHY modes of the Wi-Fi device.
  static general::VResult<business_object::WIFIInfoBOModel> get_wifi_info();
};

}  // namespace app::bridge

/*
 * Builds a one-line description of the wireless device from the service result, which is logged
 * whether it succeeded or not; an error goes back to the caller.
 */
#include "bridge/wifi_info_bridge.hpp"

#include "general/text.hpp"
#include "general/log.hpp"
#include "mac/services/wifi/wifi_info_service.hpp"
#include "record/result_dump.hpp"

namespace app::bridge {
namespace {

constexpr std::string_view kModule = "app::bridge::wifi_info_bridge";

}  // namespace

general::VResult<business_object::WIFIInfoBOModel> WIFIInfoBridge::get_wifi_info() {
  const auto info = mac::services::wifi::WIFIInfoService::get_wifi_info();
  log::info_dump(kModule, "service result: " + record::dump_result(info));
  if (!info) return Err{info.error()};
  // The raw token is swapped for readable text: that token with PHY modes "802.11 a/b" gives "Card
  // Type - PHY: 802.11 a/b".
  const std::string card =
      general::replace_all(info->card_type.value_or(""), "spairport_wireless_card_type_wifi", "Card Type");
  return business_object::WIFIInfoBOModel{card + " - PHY: " + info->supported_phymodes.value_or(""), "Apple"};
}

}  // namespace app::bridge

/*
 * Turns the USB service's device list into id and name pairs, keeping its order. A service error
 * is returned before the log call, so only a successful result is logged here.
 */
#include "bridge/usb_inspection_bridge.hpp"

#include "general/log.hpp"
#include "mac/services/usb/usb_info_service.hpp"
#include "record/record_dump.hpp"

namespace app::bridge {
namespace {
constexpr std::string_view kModule = "app::bridge::usb_inspection_bridge";
}  // namespace

general::VResult<std::vector<business_object::USBInpectionBOModel>> USBInspectionBridge::get_usb_info() {
  auto usb = mac::services::usb::USBInfoService::get_usb_info();
  if (!usb) return Err{std::move(usb).error()};
  log::info(kModule, "service result: " + record::dump_line(*usb));
  std::vector<business_object::USBInpectionBOModel> list;
  list.reserve(usb->devices.size());
  // Absent fields become empty text instead of dropping the device, so both lists have the same
  // length.
  for (const auto& device : usb->devices)
    list.push_back({device.location_id.value_or(""), device.name.value_or("")});
  return list;
}

}  // namespace app::bridge

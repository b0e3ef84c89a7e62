/*
 * Asks the Bluetooth service for the controller and packs its identifiers into a single name text
 * beside the manufacturer. A service error is returned as it came.
 */
#include "bridge/bluetooth_info_bridge.hpp"

#include "general/log.hpp"
#include "mac/services/bluetooth/bluetooth_info_service.hpp"
#include "record/result_dump.hpp"

namespace app::bridge {
namespace {
constexpr std::string_view kModule = "app::bridge::bluetooth_info_bridge";
}  // namespace

general::VResult<business_object::BluetoothInfoBOModel> BluetoothInfoBridge::get_bluetooth_info() {
  const auto item = mac::services::bluetooth::BluetoothInfoService::get_bluetooth_info();
  // Logged before the error check, so failures are recorded too.
  log::info_dump(kModule, "service result: " + record::dump_result(item));
  if (!item) return Err{item.error()};
  std::string name;
  // Vendor A and product B give "vendorID: A-vendorID: B"; an empty identifier adds nothing.
  if (const auto vendor = item->vendor_id(); !vendor.empty()) name = "vendorID: " + vendor;
  // The front end expects this label for the product identifier too.
  if (const auto product = item->product_id(); !product.empty()) name += "-vendorID: " + product;
  return business_object::BluetoothInfoBOModel{name, item->manufacturer()};
}

}  // namespace app::bridge

/*
 * Answers questions about the controller from whichever of two record forms is present, with pick
 * making that choice for each accessor.
 */
#include "mac/services/bluetooth/bluetooth_models.hpp"
#include "general/text.hpp"

#include <algorithm>
#include <cctype>

namespace app::mac::services::bluetooth {
namespace {

using Text = std::optional<std::string>;

// The value of the newer form when it is present, else of the older form.
std::string pick(const BluetoothItem& item, Text BluetoothItemProperty::*newer, Text LocalDeviceTitle::*older) {
  // The choice is per record, not per field: once controller_properties exists, a member missing
  // from it gives empty text and the older form is not consulted.
  if (item.controller_properties) return ((*item.controller_properties).*newer).value_or("");
  if (item.local_device_title) return ((*item.local_device_title).*older).value_or("");
  return "";
}

}  // namespace

bool BluetoothItem::is_open() const {
  return general::lower(pick(*this, &BluetoothItemProperty::state, &LocalDeviceTitle::general_power)) == "attrib_on";
}

std::string BluetoothItem::product_id() const {
  return pick(*this, &BluetoothItemProperty::product_id, &LocalDeviceTitle::general_product_id);
}

std::string BluetoothItem::vendor_id() const {
  return pick(*this, &BluetoothItemProperty::vendor_id, &LocalDeviceTitle::general_vendor_id);
}

std::string BluetoothItem::manufacturer() const {
  // The newer form has no manufacturer member, so its vendor identifier is returned instead.
  return pick(*this, &BluetoothItemProperty::vendor_id, &LocalDeviceTitle::general_mfg);
}

}  // namespace app::mac::services::bluetooth

/*
 * Reads the Bluetooth data type through the profiler and returns a copy of its first item, or an
 * error if the read fails or either list level is empty.
 */
#include "mac/services/bluetooth/bluetooth_info_service.hpp"

#include "mac/utils/profiler.hpp"

namespace app::mac::services::bluetooth {

using general::VornError;

general::VResult<BluetoothItem> BluetoothInfoService::get_bluetooth_info() {
  auto document = utils::profiler_read<BluetoothItem>("SPBluetoothDataType", kModule);
  if (!document) return Err{std::move(document).error()};
  if (document->empty()) return Err{VornError::custom("info is empty")};
  const auto& items = document->front().items;
  if (items.empty()) return Err{VornError::custom("item is empty")};
  return items.front();
}

bool BluetoothInfoService::is_bluetooth_enable() {
  auto item = get_bluetooth_info();
  // The item is tested first, since a failed read holds no value to query.
  return item && item->is_open();
}

}  // namespace app::mac::services::bluetooth

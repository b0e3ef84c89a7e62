#pragma once
#include "business_object/bluetooth_info_bo.hpp"
#include "general/error.hpp"

namespace app::bridge {

struct BluetoothInfoBridge {
  // The controller's identifiers and manufacturer.
  static general::VResult<business_object::BluetoothInfoBOModel> get_bluetooth_info();
};

}  // namespace app::bridge

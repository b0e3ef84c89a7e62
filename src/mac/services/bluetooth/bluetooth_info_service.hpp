#pragma once
// The Bluetooth controller, read from the profiler.
#include <string_view>

#include "general/error.hpp"
#include "mac/services/bluetooth/bluetooth_models.hpp"

namespace app::mac::services::bluetooth {

inline constexpr std::string_view kModule = "app::mac::services::bluetooth";

class BluetoothInfoService {
 public:
  // The first item of the data type.
  static general::VResult<BluetoothItem> get_bluetooth_info();
  // Whether the controller is powered; false on any failure.
  static bool is_bluetooth_enable();
};

}  // namespace app::mac::services::bluetooth

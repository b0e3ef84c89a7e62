#pragma once
// The USB buses and the devices plugged into the machine's ports.
#include <string_view>
#include <vector>

#include "general/error.hpp"
#include "mac/services/usb/usb_models.hpp"

namespace app::mac::services::usb {

inline constexpr std::string_view kModule = "app::mac::services::usb";

class USBInfoService {
 public:
  // Every bus, from SPUSBDataType or, when that lists none, SPUSBHostDataType.
  static general::VResult<std::vector<USBItemModel>> get_all_usb_info();
  // The port-level devices, with shortened locations.
  static general::VResult<USBModel> get_usb_info();
};

// The port-level devices of the given buses (the probe's selection rules).
USBModel select_port_devices(const std::vector<USBItemModel>& buses);

}  // namespace app::mac::services::usb

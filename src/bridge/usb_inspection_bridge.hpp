#pragma once
#include <vector>

#include "business_object/usb_inspection_bo.hpp"
#include "general/error.hpp"

namespace app::bridge {

struct USBInspectionBridge {
  // One entry per port-level USB device, in the order the probe found them.
  static general::VResult<std::vector<business_object::USBInpectionBOModel>> get_usb_info();
};

}  // namespace app::bridge

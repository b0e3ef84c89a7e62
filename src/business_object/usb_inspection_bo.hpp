#pragma once
// One entry of the USB list that the usb_data event carries.
#include <string>

#include "record/record.hpp"

namespace app::business_object {

struct USBInpectionBOModel {
  KELVRA_RECORD(USBInpectionBOModel)
  std::string id;
  std::string name;
  static constexpr auto fields() { return std::tuple{KELVRA_FIELD(id, "id"), KELVRA_FIELD(name, "name")}; }
};

}  // namespace app::business_object

/*
 * Holds three texts that identify the machine; each starts empty, and only the serial number's
 * JSON key differs from its member name.
 */
#pragma once
#include <string>

#include "record/record.hpp"

namespace app::business_object {

struct DeviceInfoBOModel {
  KELVRA_RECORD(DeviceInfoBOModel)
  std::string serial_number;
  std::string model;
  std::string brand;
  static constexpr auto fields() {
    return std::tuple{KELVRA_FIELD(serial_number, "serialNumber"), KELVRA_FIELD(model, "model"),
                      KELVRA_FIELD(brand, "brand")};
  }
};

}  // namespace app::business_object

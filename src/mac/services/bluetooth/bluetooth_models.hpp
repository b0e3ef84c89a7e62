#pragma once
// Records read from `system_profiler SPBluetoothDataType -xml`, and the rules that read
// the controller's state and identifiers from either form the systems print.
#include <optional>
#include <string>

#include "record/record.hpp"

namespace app::mac::services::bluetooth {

// The controller as newer systems describe it.
struct BluetoothItemProperty {
  KELVRA_RECORD(BluetoothItemProperty)
  std::optional<std::string> state;
  std::optional<std::string> product_id;
  std::optional<std::string> vendor_id;
  static constexpr auto fields() {
    return std::tuple{KELVRA_FIELD(state, "controller_state"), KELVRA_FIELD(product_id, "controller_productID"),
                      KELVRA_FIELD(vendor_id, "controller_vendorID")};
  }
};

// The controller as older systems describe it.
struct LocalDeviceTitle {
  KELVRA_RECORD(LocalDeviceTitle)
  std::optional<std::string> general_power;
  std::optional<std::string> general_product_id;
  std::optional<std::string> general_vendor_id;
  std::optional<std::string> general_mfg;
  static constexpr auto fields() {
    return std::tuple{KELVRA_FIELD(general_power, "general_power"), KELVRA_FIELD(general_product_id, "general_productID"),
                      KELVRA_FIELD(general_vendor_id, "general_vendorID"), KELVRA_FIELD(general_mfg, "general_mfg")};
  }
};

// One item of the data type. The controller_properties form wins when both are present.
struct BluetoothItem {
  KELVRA_RECORD(BluetoothItem)
  std::optional<BluetoothItemProperty> controller_properties;
  std::optional<LocalDeviceTitle> local_device_title;
  static constexpr auto fields() {
    return std::tuple{KELVRA_FIELD(controller_properties, "controller_properties"),
                      KELVRA_FIELD(local_device_title, "local_device_title")};
  }

  // Power is on when the state, in lower case, is exactly "attrib_on".
  bool is_open() const;
  std::string product_id() const;
  std::string vendor_id() const;
  std::string manufacturer() const;
};

}  // namespace app::mac::services::bluetooth

#pragma once
// Records read from `system_profiler SPUSBDataType -xml` (or SPUSBHostDataType): the
// buses, the devices directly on each bus and their storage media.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "record/record.hpp"

namespace app::mac::services::usb {

struct USBMediaModel {
  KELVRA_RECORD(USBMediaModel)
  std::optional<std::string> name;
  std::optional<std::string> bsd_name;
  static constexpr auto fields() { return std::tuple{KELVRA_FIELD(name, "_name"), KELVRA_FIELD(bsd_name, "bsd_name")}; }
};

// A device directly on a bus (devices behind a hub are not read).
struct USBDeviceModel {
  KELVRA_RECORD(USBDeviceModel)
  std::optional<std::string> name;
  std::optional<std::string> location_id;
  std::optional<std::string> usb_location_id;
  std::optional<std::vector<USBMediaModel>> media;
  static constexpr auto fields() {
    return std::tuple{KELVRA_FIELD(name, "_name"), KELVRA_FIELD(location_id, "location_id"),
                      KELVRA_FIELD(usb_location_id, "USBKeyLocationID"), KELVRA_FIELD(media, "Media")};
  }

  // Cuts location_id to its first n characters, taken from location_id or else from
  // USBKeyLocationID; a location shorter than n leaves location_id as it is.
  void shorten_location(std::size_t n);
};

// One USB bus.
struct USBItemModel {
  KELVRA_RECORD(USBItemModel)
  std::optional<std::vector<USBDeviceModel>> items;
  std::optional<std::string> name;
  std::optional<std::string> host_controller;
  std::optional<std::string> driver;
  static constexpr auto fields() {
    return std::tuple{KELVRA_FIELD(items, "_items"), KELVRA_FIELD(name, "_name"),
                      KELVRA_FIELD(host_controller, "host_controller"), KELVRA_FIELD(driver, "Driver")};
  }

  // host_controller, else Driver (empty texts count as absent).
  std::optional<std::string> driver_text() const;
  // The bus of the chipset's own USB controller.
  bool is_integrated_bus() const;
  // The bus behind the T2 security chip.
  bool is_t2_bus() const;
  bool has_devices() const { return items && !items->empty(); }
};

// What the USB probe found: the count of buses it considered and the listed devices.
struct USBModel {
  KELVRA_RECORD(USBModel)
  std::uint32_t total = 0;
  std::vector<USBDeviceModel> devices;
  static constexpr auto fields() { return std::tuple{KELVRA_FIELD(total, "total"), KELVRA_FIELD(devices, "devices")}; }
};

}  // namespace app::mac::services::usb

#include "mac/services/usb/usb_info_service.hpp"

#include <algorithm>
#include <cctype>

#include "general/text.hpp"
#include "mac/utils/profiler.hpp"

namespace app::mac::services::usb {
namespace {

using general::VornError;
using general::VResult;

VResult<std::vector<USBItemModel>> read_buses(std::string_view data_type) {
  auto document = utils::profiler_read<USBItemModel>(data_type, kModule);
  if (!document) return Err{std::move(document).error()};
  if (document->empty()) return Err{VornError::custom("info is empty")};
  return std::move(document->front().items);
}

using general::contains;
using general::lower;

// Without the chipset's own controller: the first device of each bus but the T2 one.
USBModel first_device_per_bus(const std::vector<USBItemModel>& buses) {
  USBModel model;
  model.total = static_cast<std::uint32_t>(buses.size());
  for (const auto& bus : buses) {
    if (bus.is_t2_bus() || !bus.has_devices()) continue;
    USBDeviceModel device = bus.items->front();
    device.shorten_location(4);
    model.devices.push_back(std::move(device));
  }
  return model;
}

// A storage device (not a hub) plugged into a bus other than the integrated one.
bool is_external_medium(const USBDeviceModel& device) {
  const bool has_media = device.media && !device.media->empty();
  return has_media && (!device.name || !contains(lower(*device.name), "hub"));
}

// With the chipset's own controller: its devices but the Bluetooth hub, and storage
// devices from the other buses.
USBModel integrated_bus_devices(const std::vector<USBItemModel>& buses) {
  USBModel model;
  for (const auto& bus : buses) {
    if (!bus.items) continue;
    const bool integrated = bus.is_integrated_bus();
    for (const auto& candidate : *bus.items) {
      const bool listed = integrated ? !contains(candidate.name.value_or(""), "BRCM20702 Hub")
                                     : is_external_medium(candidate);
      if (!listed) continue;
      USBDeviceModel device = candidate;
      device.shorten_location(5);
      model.devices.push_back(std::move(device));
      if (integrated) ++model.total;
    }
  }
  return model;
}

}  // namespace

VResult<std::vector<USBItemModel>> USBInfoService::get_all_usb_info() {
  auto buses = read_buses("SPUSBDataType");
  if (!buses || !buses->empty()) return buses;
  return read_buses("SPUSBHostDataType");
}

USBModel select_port_devices(const std::vector<USBItemModel>& buses) {
  const bool any_integrated =
      std::any_of(buses.begin(), buses.end(), [](const USBItemModel& bus) { return bus.is_integrated_bus(); });
  return any_integrated ? integrated_bus_devices(buses) : first_device_per_bus(buses);
}

VResult<USBModel> USBInfoService::get_usb_info() {
  auto buses = get_all_usb_info();
  if (!buses) return Err{std::move(buses).error()};
  return select_port_devices(*buses);
}

}  // namespace app::mac::services::usb

// Decoding of the probe records (hardware, software, memory, storage, displays, battery)
// from arbitrary property lists, and their mapping to replies. The first byte picks the
// record; the rest is the document. Nothing here starts a tool.
#include <cstdint>
#include <string_view>

#include "bridge/battery_info_bridge.hpp"
#include "bridge/cpu_info_bridge.hpp"
#include "bridge/device_info_bridge.hpp"
#include "bridge/graphics_card_bridge.hpp"
#include "bridge/memory_info_bridge.hpp"
#include "bridge/monitor_info_bridge.hpp"
#include "business_object/response_bo.hpp"
#include "mac/services/battery_info/battery_health.hpp"
#include "mac/services/disk/capacity_table.hpp"
#include "mac/services/disk/disk_models.hpp"
#include "mac/services/graphics/graphics_info_service.hpp"
#include "mac/services/memory/memory_info_service.hpp"
#include "mac/services/os/os_info_model.hpp"
#include "mac/utils/plist_utils.hpp"
#include "mac/utils/profiler.hpp"
#include "record/record_dump.hpp"

namespace {

using namespace app;
using mac::utils::parse_plist;
using mac::utils::XMLModel;

// Parses the bytes as a list of wrapped items, dumps the first wrapper's items and returns what
// first_items finds. The holder belongs to the caller because the returned pointer must outlive
// this call, which the local document does not. Keep the holder alive and unchanged while the
// pointer is in use.
template <class T>
const std::vector<T>* decode_items(std::string_view bytes, std::vector<XMLModel<T>>& holder) {
  auto document = parse_plist<std::vector<XMLModel<T>>>(bytes);
  // Null here means the parse failed, and the holder is then left as the caller passed it.
  if (!document) return nullptr;
  holder = std::move(document).value();
  (void)record::dump(holder.empty() ? std::vector<T>{} : holder.front().items);
  return mac::utils::first_items(holder);
}

// Maps only the first item, once as a device reply and once as a processor reply. The processor
// mapping gets an empty sysctl model and 0 graphics cores, so the document alone drives the result
// and no probe has to run.
void hardware(std::string_view bytes) {
  std::vector<XMLModel<mac::services::hardware::HardwareInfoModel>> doc;
  const auto* items = decode_items(bytes, doc);
  // The empty check has to come before front(), which is undefined on an empty vector.
  if (!items || items->empty()) return;
  (void)business_object::success_response(bridge::device_info_bridge::to_device_info(items->front()));
  (void)business_object::success_response(bridge::cpu_info_bridge::to_cpu_info({}, items->front(), 0));
}

// The decoded items are flattened first, and each resulting module is mapped to its own reply.
void memory(std::string_view bytes) {
  std::vector<XMLModel<mac::services::memory::MemoryInfoModel>> doc;
  const auto* items = decode_items(bytes, doc);
  if (!items) return;
  for (const auto& module : mac::services::memory::flatten_memory_items(*items))
    (void)business_object::success_response(bridge::memory_info_bridge::to_memory_info(module));
}

// Reads the same bytes twice, as volumes and then as drives. The two decodes are independent, so a
// document that fails as the first is still tried as the second.
void storage(std::string_view bytes) {
  std::vector<XMLModel<mac::services::disk::DiskInfoStorageModel>> volumes;
  if (const auto* items = decode_items(bytes, volumes)) {
    for (const auto& volume : *items) {
      (void)volume.get_name();
      (void)volume.is_smart_verified();
      (void)mac::services::disk::marketed_capacity_gb(volume.size_in_bytes, enumeration::EnumDiskType::HDD);
    }
  }
  std::vector<XMLModel<mac::services::disk::DiskInfoNVMEModel>> drives;
  if (const auto* items = decode_items(bytes, drives))
    for (const auto& drive : *items)
      (void)mac::services::disk::marketed_capacity_gb(drive.size_in_bytes, enumeration::EnumDiskType::SSD);
}

void displays(std::string_view bytes) {
  std::vector<XMLModel<mac::services::graphics::GraphicsInfoItemModel>> doc;
  const auto* items = decode_items(bytes, doc);
  if (!items) return;
  // The decoded items are const and compute_displays works in place, so it gets a copy.
  auto computed = *items;
  mac::services::graphics::compute_displays(computed);
  for (const auto& item : computed)
    (void)business_object::success_response(bridge::graphics_card_bridge::to_graphics_card(item));
  // The monitor reply is made from the whole computed list and may be absent, unlike the graphics
  // card replies, which are made one per item.
  if (auto monitor = bridge::monitor_info_bridge::to_monitor_info(computed))
    (void)business_object::success_response(*monitor);
}

// One document serves as both sources: a plain list of battery entries and a wrapped list of power
// items.
void battery(std::string_view bytes) {
  auto entries = parse_plist<std::vector<mac::services::battery_info::BatteryInfoServiceModel>>(bytes);
  std::vector<XMLModel<mac::services::battery_info::PowerBatteryModel>> power;
  const auto* power_items = decode_items(bytes, power);
  // This check comes after the power decode, so that decode also runs on input that is no list of
  // battery entries.
  if (!entries || entries->empty()) return;
  auto model = entries->front();
  // The health step changes the model, hence the copy above. It takes a null pointer when there is
  // no power item.
  mac::services::battery_info::apply_battery_health(model, power_items && !power_items->empty() ? &power_items->front()
                                                                                                 : nullptr);
  (void)record::dump(model);
  (void)business_object::success_response(bridge::battery_info_bridge::to_battery_info(model));
}

// Decoding and the dump inside decode_items are the whole test here; no reply is mapped.
void software(std::string_view bytes) {
  std::vector<XMLModel<mac::services::os::OSInfoModel>> doc;
  (void)decode_items(bytes, doc);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // An empty input has no selector byte, and size - 1 below would wrap around to a huge length.
  if (size == 0) return 0;
  const std::string_view bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
  // The remainder spreads all 256 byte values over the six readers: a first byte of 8 gives 2 and
  // picks storage, 11 gives 5 and falls to software.
  switch (data[0] % 6) {
    case 0: hardware(bytes); break;
    case 1: memory(bytes); break;
    case 2: storage(bytes); break;
    case 3: displays(bytes); break;
    case 4: battery(bytes); break;
    default: software(bytes); break;
  }
  return 0;
}

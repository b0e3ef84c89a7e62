// The USB probe on arbitrary documents: decoding into buses, the port-device selection
// with location shortening, the one-line dump and the reply list's JSON.
#include <cstdint>
#include <string_view>

#include "business_object/record_json.hpp"
#include "mac/services/usb/usb_info_service.hpp"
#include "mac/utils/plist_utils.hpp"
#include "record/record_dump.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace app::mac::services::usb;
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  auto document = app::mac::utils::parse_plist<std::vector<app::mac::utils::XMLModel<USBItemModel>>>(bytes);
  if (!document || document->empty()) return 0;
  const USBModel model = select_port_devices(document->front().items);
  (void)app::record::dump_line(model);
  for (const auto& device : model.devices) (void)app::record::to_json(device.location_id);
  return 0;
}

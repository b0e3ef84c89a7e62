// The text readers of the wireless, network, card-reader, camera and fingerprint probes on
// arbitrary tool output. The first byte picks the reader.
#include <cstdint>
#include <string_view>

#include "general/debug_line.hpp"
#include "mac/services/fingerprint/macos_version.hpp"
#include "mac/services/network/network_info_service.hpp"
#include "mac/services/sd_card/sd_card_service.hpp"
#include "mac/services/supported/supported_service.hpp"
#include "mac/services/wifi/wifi_port.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::string_view text(reinterpret_cast<const char*>(data) + 1, size - 1);
  switch (data[0] % 6) {
    case 0: (void)app::mac::services::wifi::find_wifi_device(text); break;
    case 1: (void)app::mac::services::network::find_ether_address(text); break;
    case 2: (void)app::mac::services::fingerprint::version_after_10_12_3(text); break;
    case 3: (void)app::mac::services::sd_card::document_says_removed(text); break;
    case 4: (void)app::mac::services::supported::camera_in_output(text); break;
    default: (void)app::general::one_line(text); break;
  }
  return 0;
}

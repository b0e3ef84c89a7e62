// Localisation files of application bundles on arbitrary bytes: UTF-16 and UTF-8
// decoding, the display-name patterns and the property-list fallback.
#include <cstdint>
#include <string_view>

#include "general/log.hpp"
#include "general/utf8.hpp"
#include "mac/services/application/localized_name.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const auto text = app::mac::services::application::decode_strings_file(bytes);
  if (!text) return 0;
  if (!app::general::is_valid_utf8(*text)) __builtin_trap();
  (void)app::mac::services::application::display_name_in(*text);
  return 0;
}

// The probes' text readers on arbitrary input: EDID text and bytes, sysctl lines,
// smartctl lines and the number helpers. The first byte picks the reader.
#include <cstdint>
#include <string_view>

#include "mac/services/cpu/sysctl_parser.hpp"
#include "mac/services/disk/smart_hours.hpp"
#include "mac/services/graphics/edid.hpp"
#include "mac/utils/text_numbers.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace app::mac;
  if (size == 0) return 0;
  const std::string_view text(reinterpret_cast<const char*>(data) + 1, size - 1);
  switch (data[0] % 4) {
    case 0: {
      services::graphics::GraphicsInfoDisplayModel display;
      display.sp_displays_edid = std::string(text);
      if (auto bytes = display.get_edid_list()) services::graphics::apply_edid(display, *bytes);
      // Raw bytes as an EDID block, with a prior width from the document.
      services::graphics::GraphicsInfoDisplayModel raw;
      raw.width = static_cast<std::int32_t>(size * 7919);
      services::graphics::apply_edid(raw, std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
      if (raw.size) (void)utils::fixed_decimals(*raw.size, 1);
      break;
    }
    case 1:
      (void)services::cpu::cpu_model_from_sysctl(services::cpu::parse_sysctl(text));
      break;
    case 2:
      (void)services::disk::power_on_hours_from_line(text);
      break;
    default:
      (void)utils::first_digit_run(text);
      (void)utils::first_decimal_number(text);
      (void)utils::parse_i64(text);
      if (auto v = utils::parse_f32(text)) {
        (void)utils::shortest_decimal(*v);
        (void)utils::fixed_decimals(*v, 2);
      }
      break;
  }
  return 0;
}

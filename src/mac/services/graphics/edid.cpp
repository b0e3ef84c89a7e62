/*
 * Decodes a display's EDID text into bytes and derives its physical size and colour gamut.
 * get_edid_list() yields the bytes or nothing, and apply_edid() writes what the block is long
 * enough to hold, so a short block leaves earlier width, height and gamut values in place.
 */
#include "mac/services/graphics/edid.hpp"

#include <cmath>
#include <string>

#include "general/text.hpp"
#include "general/log.hpp"
#include "mac/services/graphics/graphics_info_service.hpp"
#include "mac/utils/text_numbers.hpp"

namespace app::mac::services::graphics {
namespace {

using general::hex_value;

// A chromaticity coordinate: ten bits, the high eight in `high`, the low two in `low`.
float coordinate(std::uint8_t high, unsigned low) {
  // Example: high 163 and low 2 give 163 * 4 + 2 = 654, and 654 / 1024 is about 0.639. The mask
  // drops the bits of neighbouring coordinates that the caller's shift leaves in `low`.
  return static_cast<float>(static_cast<unsigned>(high) * 4u + (low & 3u)) / 1024.0f;
}

struct Gamut {
  float ntsc;
  float srgb;
};

// Signed area of the red/green/blue triangle against the NTSC and sRGB areas.
Gamut gamut(std::span<const std::uint8_t> b) {
  // Reads up to b[32], so the caller must pass at least 33 bytes. Bytes 25 and 26 pack the low
  // bits of several coordinates, two bits each.
  const float red_x = coordinate(b[27], b[25] >> 6), red_y = coordinate(b[28], b[25] >> 4);
  const float green_x = coordinate(b[29], b[25] >> 2), green_y = coordinate(b[30], b[25]);
  const float blue_x = coordinate(b[31], b[26] >> 6), blue_y = coordinate(b[32], b[26] >> 4);
  const float area =
      (red_x * (green_y - blue_y) + green_x * (blue_y - red_y) + blue_x * (red_y - green_y)) / 2.0f;
  // The sRGB primaries span about 0.112, which floors to 70 for NTSC and 99 for sRGB.
  return {std::floor(area / 0.1582f * 100.0f), std::floor(area / 0.113f * 100.0f)};
}

}  // namespace

std::optional<std::vector<std::uint8_t>> edid_bytes(std::string_view text) {
  std::string cleaned = utils::remove_all(text, "0x");
  for (std::string_view drop : {" ", "<", ">"}) cleaned = utils::remove_all(cleaned, drop);
  if (cleaned.empty()) return std::nullopt;
  std::vector<std::uint8_t> bytes;
  bytes.reserve(cleaned.size() / 2);
  for (std::size_t i = 0; i + 1 < cleaned.size(); i += 2) {
    const int high = hex_value(cleaned[i]), low = hex_value(cleaned[i + 1]);
    if (high < 0 || low < 0) return std::nullopt;
    bytes.push_back(static_cast<std::uint8_t>(high * 16 + low));
  }
  return bytes;
}

std::optional<std::vector<std::uint8_t>> GraphicsInfoDisplayModel::get_edid_list() const {
  return edid_bytes(sp_displays_edid.value_or(""));
}

void apply_edid(GraphicsInfoDisplayModel& display, std::span<const std::uint8_t> edid) {
  const std::size_t n = edid.size();
  std::int32_t width = display.width.value_or(0);
  std::int32_t height = display.height.value_or(0);
  if (n >= 22) display.width = width = edid[21];
  if (n >= 23) display.height = height = edid[22];
  const float w = static_cast<float>(width), h = static_cast<float>(height);
  // Centimetres to inches along the diagonal: 60 by 34 gives about 68.96 / 2.54 = 27.15.
  const float size = std::sqrt(w * w + h * h) / 2.54f;
  display.size = size;
  // The zeros serve only the log line when the block is too short for a gamut.
  Gamut computed{0.0f, 0.0f};
  if (n >= 35) {
    computed = gamut(edid);
    display.ntsc = computed.ntsc;
    display.srgb = computed.srgb;
  }
  log::info(kModule, "edid: width: " + std::to_string(width) + ", height: " + std::to_string(height) +
                         ", size: " + utils::shortest_decimal(size) + ", ntsc: " +
                         utils::shortest_decimal(computed.ntsc) + ", srgb: " + utils::shortest_decimal(computed.srgb));
}

}  // namespace app::mac::services::graphics

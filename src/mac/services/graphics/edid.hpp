#pragma once
// Physical size and colour gamut of a display from its EDID block.
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "mac/services/graphics/graphics_models.hpp"

namespace app::mac::services::graphics {

// The EDID text as bytes: "0x", blanks and angle brackets dropped, then read two
// hexadecimal characters at a time (a final single character is ignored). Nothing for an
// empty text, or for one with a pair that is not hexadecimal.
std::optional<std::vector<std::uint8_t>> edid_bytes(std::string_view text);

// Fills width, height, size and (for 35 bytes or more) the NTSC and sRGB gamut of the
// display from the EDID bytes, and logs the figures.
void apply_edid(GraphicsInfoDisplayModel& display, std::span<const std::uint8_t> edid);

}  // namespace app::mac::services::graphics

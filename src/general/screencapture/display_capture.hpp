#pragma once
// The platform's screen-capture facility, behind a small interface so that each
// platform supplies its own: list the displays (which one is the main display), and
// capture one display as an RGB picture.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "general/error.hpp"
#include "record/record.hpp"

namespace app::general::screencapture {

struct DisplayInfo {
  KELVRA_RECORD(DisplayInfo)
  std::uint32_t id = 0;
  std::string name;
  std::int32_t x = 0;
  std::int32_t y = 0;
  std::uint32_t width = 0;
  std::uint32_t height = 0;
  bool is_primary = false;
  static constexpr auto fields() {
    return std::tuple{KELVRA_FIELD(id, "id"),         KELVRA_FIELD(name, "name"),   KELVRA_FIELD(x, "x"),
                      KELVRA_FIELD(y, "y"),           KELVRA_FIELD(width, "width"), KELVRA_FIELD(height, "height"),
                      KELVRA_FIELD(is_primary, "is_primary")};
  }
};

// Pixels row by row, three bytes (red, green, blue) each.
struct RgbImage {
  std::uint32_t width = 0;
  std::uint32_t height = 0;
  std::vector<std::uint8_t> pixels;
};

class DisplayCapture {
 public:
  virtual ~DisplayCapture() = default;
  virtual VResult<std::vector<DisplayInfo>> list_displays() = 0;
  virtual VResult<RgbImage> capture(const DisplayInfo& display) = 0;
};

// This platform's facility: X11 with XRandR (the display named by DISPLAY).
std::unique_ptr<DisplayCapture> make_platform_display_capture();

}  // namespace app::general::screencapture

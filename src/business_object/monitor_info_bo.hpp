/*
 * Describes one display for a reply. Size, colour and gamut are text because the bridge formats
 * them beforehand, adding a percent sign to the last two, while the two display dimensions stay
 * numbers.
 */
#pragma once
#include <cstdint>
#include <string>

#include "record/record.hpp"

namespace app::business_object {

struct MonitorInfoBOModel {
  KELVRA_RECORD(MonitorInfoBOModel)
  std::string resolution;
  std::string name;
  std::string size;
  std::string colour;
  // The bridge stores 0 when the service gives no width, so zero can mean unknown.
  std::int32_t horizontal_display_size = 0;
  std::int32_t vertical_display_size = 0;
  std::string srgb_color_gamut;
  static constexpr auto fields() {
    return std::tuple{KELVRA_FIELD(resolution, "resolution"),
                      KELVRA_FIELD(name, "name"),
                      KELVRA_FIELD(size, "size"),
                      KELVRA_FIELD(colour, "colour"),
                      KELVRA_FIELD(horizontal_display_size, "horizontalDisplaySize"),
                      KELVRA_FIELD(vertical_display_size, "verticalDisplaySize"),
                      KELVRA_FIELD(srgb_color_gamut, "srgbColorGamut")};
  }
};

}  // namespace app::business_object

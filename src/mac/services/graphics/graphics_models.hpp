#pragma once
// Records of the graphics probe: graphics processors and their displays.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "record/record.hpp"

namespace app::mac::services::graphics {

// One display under a graphics processor; the last five fields are computed from the EDID.
struct GraphicsInfoDisplayModel {
  KELVRA_RECORD(GraphicsInfoDisplayModel)
  std::optional<std::string> name;
  std::optional<std::string> spdisplays_connection_type;
  std::optional<std::string> spdisplays_pixels;
  std::optional<std::string> spdisplays_resolution;
  std::optional<std::string> spdisplays_pixelresolution;
  std::optional<std::string> spdisplays_main;
  std::optional<std::string> sp_displays_edid;
  std::optional<float> size;
  std::optional<std::int32_t> width;
  std::optional<std::int32_t> height;
  std::optional<float> ntsc;
  std::optional<float> srgb;
  static constexpr auto fields() {
    return std::tuple{KELVRA_FIELD(name, "_name"),
                      KELVRA_FIELD(spdisplays_connection_type, "spdisplays_connection_type"),
                      KELVRA_FIELD(spdisplays_pixels, "_spdisplays_pixels"),
                      KELVRA_FIELD(spdisplays_resolution, "_spdisplays_resolution"),
                      KELVRA_FIELD(spdisplays_pixelresolution, "spdisplays_pixelresolution"),
                      KELVRA_FIELD(spdisplays_main, "spdisplays_main"),
                      KELVRA_FIELD(sp_displays_edid, "_spdisplays_edid"),
                      KELVRA_FIELD(size, "size"),
                      KELVRA_FIELD(width, "width"),
                      KELVRA_FIELD(height, "height"),
                      KELVRA_FIELD(ntsc, "ntsc"),
                      KELVRA_FIELD(srgb, "srgb")};
  }

  // The EDID bytes, or nothing when the display carries no (readable) EDID text.
  std::optional<std::vector<std::uint8_t>> get_edid_list() const;
};

// One graphics processor (item of SPDisplaysDataType).
struct GraphicsInfoItemModel {
  KELVRA_RECORD(GraphicsInfoItemModel)
  std::optional<std::string> name;
  std::optional<std::vector<GraphicsInfoDisplayModel>> spdisplays_ndrvs;
  std::optional<std::string> sppci_model;
  std::optional<std::string> sppci_bus;
  std::optional<std::string> spdisplays_vram;
  std::optional<std::string> spdisplays_vram_shared;
  std::optional<std::string> sppci_cores;
  static constexpr auto fields() {
    return std::tuple{KELVRA_FIELD(name, "_name"),
                      KELVRA_FIELD(spdisplays_ndrvs, "spdisplays_ndrvs"),
                      KELVRA_FIELD(sppci_model, "sppci_model"),
                      KELVRA_FIELD(sppci_bus, "sppci_bus"),
                      KELVRA_FIELD(spdisplays_vram, "spdisplays_vram"),
                      KELVRA_FIELD(spdisplays_vram_shared, "spdisplays_vram_shared"),
                      KELVRA_FIELD(sppci_cores, "sppci_cores")};
  }

  // Video memory in GB (the shared value wins over the dedicated one).
  std::int32_t get_size() const;
};

}  // namespace app::mac::services::graphics

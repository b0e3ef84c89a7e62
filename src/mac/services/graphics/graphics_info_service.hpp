#pragma once
// Graphics processors and their displays from SPDisplaysDataType, with the displays'
// physical size and colour gamut worked out from their EDID.
#include <string_view>
#include <vector>

#include "general/error.hpp"
#include "mac/services/graphics/graphics_models.hpp"

namespace app::mac::services::graphics {

inline constexpr std::string_view kModule = "app::mac::services::graphics";

struct GraphicsInfoService {
  static general::VResult<std::vector<GraphicsInfoItemModel>> get_graphics_info();
};

// Runs the EDID step for every display of every item.
void compute_displays(std::vector<GraphicsInfoItemModel>& items);

}  // namespace app::mac::services::graphics

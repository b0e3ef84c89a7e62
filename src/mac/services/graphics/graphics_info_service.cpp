/*
 * Reads the displays report and completes each display that has readable EDID text with its size
 * and gamut before returning the items.
 */
#include "mac/services/graphics/graphics_info_service.hpp"

#include "mac/services/graphics/edid.hpp"
#include "mac/utils/profiler.hpp"

namespace app::mac::services::graphics {

void compute_displays(std::vector<GraphicsInfoItemModel>& items) {
  for (auto& item : items) {
    // An item without displays is returned as it is.
    if (!item.spdisplays_ndrvs) continue;
    for (auto& display : *item.spdisplays_ndrvs)
      if (auto edid = display.get_edid_list()) apply_edid(display, *edid);
  }
}

general::VResult<std::vector<GraphicsInfoItemModel>> GraphicsInfoService::get_graphics_info() {
  auto document = utils::profiler_read<GraphicsInfoItemModel>("SPDisplaysDataType", kModule);
  if (!document) return Err{std::move(document).error()};
  const auto* items = utils::first_items(*document);
  if (!items) return Err{general::VornError::custom("items is empty")};
  // The items are const inside the document, so a copy is what compute_displays() fills in.
  std::vector<GraphicsInfoItemModel> result = *items;
  compute_displays(result);
  return result;
}

}  // namespace app::mac::services::graphics

/*
 * Asks the graphics service for its items, logs the result and flattens one display into a reply
 * record. A service error passes through, while a list without a usable display becomes an error
 * of its own. Absent display fields turn into empty text or zero, so a partly filled display still
 * gives a record.
 */
#include "bridge/monitor_info_bridge.hpp"

#include "bridge/service_result_log.hpp"
#include "mac/services/graphics/graphics_info_service.hpp"
#include "mac/utils/text_numbers.hpp"

namespace app::bridge::monitor_info_bridge {

general::VResult<business_object::MonitorInfoBOModel> to_monitor_info(
    const std::vector<mac::services::graphics::GraphicsInfoItemModel>& items) {
  // Points into items rather than copying; null after the loop means no item carried a display
  // list.
  const mac::services::graphics::GraphicsInfoItemModel* with_displays = nullptr;
  for (const auto& item : items) {
    if (item.spdisplays_ndrvs) {
      with_displays = &item;
      break;
    }
  }
  // The null test has to come first, since the second operand dereferences the pointer.
  if (!with_displays || with_displays->spdisplays_ndrvs->empty())
    return Err{general::VornError::custom("No display found")};
  const auto& display = with_displays->spdisplays_ndrvs->front();
  business_object::MonitorInfoBOModel out;
  out.resolution = mac::utils::remove_all(display.spdisplays_pixelresolution.value_or(""), "spdisplays_");
  out.name = display.name.value_or("");
  out.size = mac::utils::fixed_decimals(display.size.value_or(0.0f), 1);
  out.colour = mac::utils::shortest_decimal(display.ntsc.value_or(0.0f)) + "%";
  out.horizontal_display_size = display.width.value_or(0);
  out.vertical_display_size = display.height.value_or(0);
  out.srgb_color_gamut = mac::utils::shortest_decimal(display.srgb.value_or(0.0f)) + "%";
  return out;
}

general::VResult<business_object::MonitorInfoBOModel> MonitorInfoBridge::get_monitor_info() {
  auto items = mac::services::graphics::GraphicsInfoService::get_graphics_info();
  log_service_result(kModule, items);
  // The error is moved out here, so the log call that reads the result has to stay above.
  if (!items) return Err{std::move(items).error()};
  return to_monitor_info(*items);
}

}  // namespace app::bridge::monitor_info_bridge

/*
 * Turns each graphics item of the service into one card reply, in the same order. The service
 * result is logged first, and its error, if any, is returned instead of a list.
 */
#include "bridge/graphics_card_bridge.hpp"

#include "bridge/service_result_log.hpp"
#include "mac/services/graphics/graphics_info_service.hpp"
#include "mac/utils/text_numbers.hpp"

namespace app::bridge::graphics_card_bridge {

business_object::GraphicsCardBOModel to_graphics_card(const mac::services::graphics::GraphicsInfoItemModel& item) {
  business_object::GraphicsCardBOModel out;
  // Only a bus text containing "builtin" gives 0; an absent bus gives 1.
  out.card_type = item.sppci_bus && mac::utils::contains(*item.sppci_bus, "builtin") ? 0 : 1;
  out.name = item.sppci_model ? *item.sppci_model : item.name.value_or("");
  out.size = item.get_size();
  // A fixed value: nothing in the item is measured for it.
  out.health = enumeration::EnumHealth::Healthy;
  return out;
}

general::VResult<std::vector<business_object::GraphicsCardBOModel>> GraphicsCardBridge::get_graphics_card() {
  auto items = mac::services::graphics::GraphicsInfoService::get_graphics_info();
  log_service_result(kModule, items);
  if (!items) return Err{std::move(items).error()};
  std::vector<business_object::GraphicsCardBOModel> out;
  out.reserve(items->size());
  for (const auto& item : *items) out.push_back(to_graphics_card(item));
  return out;
}

}  // namespace app::bridge::graphics_card_bridge

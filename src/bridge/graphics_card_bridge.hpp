/*
 * Declares the conversion of one graphics item to a card reply, and the call that probes and
 * converts them all.
 */
#pragma once
#include <string_view>
#include <vector>

#include "business_object/graphics_card_bo.hpp"
#include "general/error.hpp"
#include "mac/services/graphics/graphics_models.hpp"

namespace app::bridge::graphics_card_bridge {

inline constexpr std::string_view kModule = "app::bridge::graphics_card_bridge";

// Takes one item at a time and needs no probe.
business_object::GraphicsCardBOModel to_graphics_card(const mac::services::graphics::GraphicsInfoItemModel& item);

struct GraphicsCardBridge {
  static general::VResult<std::vector<business_object::GraphicsCardBOModel>> get_graphics_card();
};

}  // namespace app::bridge::graphics_card_bridge

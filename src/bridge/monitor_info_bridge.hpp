#pragma once
#include <string_view>
#include <vector>

#include "business_object/monitor_info_bo.hpp"
#include "general/error.hpp"
#include "mac/services/graphics/graphics_models.hpp"

namespace app::bridge::monitor_info_bridge {

inline constexpr std::string_view kModule = "app::bridge::monitor_info_bridge";

// The first display of the first item that lists displays; "No display found" otherwise.
general::VResult<business_object::MonitorInfoBOModel> to_monitor_info(
    const std::vector<mac::services::graphics::GraphicsInfoItemModel>& items);

struct MonitorInfoBridge {
  static general::VResult<business_object::MonitorInfoBOModel> get_monitor_info();
};

}  // namespace app::bridge::monitor_info_bridge

/*
 * Declares the call that returns the system version record or an error, plus its log module name.
 */
#pragma once
#include <string_view>

#include "business_object/os_info_bo.hpp"
#include "general/error.hpp"

namespace app::bridge::os_info_bridge {

inline constexpr std::string_view kModule = "app::bridge::os_info_bridge";

struct OSInfoBridge {
  static general::VResult<business_object::OSInfoBOModel> get_os_info();
};

}  // namespace app::bridge::os_info_bridge

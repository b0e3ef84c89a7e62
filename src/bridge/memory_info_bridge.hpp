/*
 * Declares a conversion from one memory service model to a reply record, and a static call that
 * yields a list of those records or an error.
 */
#pragma once
#include <string_view>
#include <vector>

#include "business_object/memory_info_bo.hpp"
#include "general/error.hpp"
#include "mac/services/memory/memory_info_model.hpp"

namespace app::bridge::memory_info_bridge {

inline constexpr std::string_view kModule = "app::bridge::memory_info_bridge";

business_object::MemoryInfoBOModel to_memory_info(const mac::services::memory::MemoryInfoModel& module);

struct MemoryInfoBridge {
  static general::VResult<std::vector<business_object::MemoryInfoBOModel>> get_memory_info();
};

}  // namespace app::bridge::memory_info_bridge

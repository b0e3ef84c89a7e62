#pragma once
// Memory modules from SPMemoryDataType, slot groups flattened one level.
#include <string_view>
#include <vector>

#include "general/error.hpp"
#include "mac/services/memory/memory_info_model.hpp"

namespace app::mac::services::memory {

inline constexpr std::string_view kModule = "app::mac::services::memory";

struct MemoryInfoService {
  static general::VResult<std::vector<MemoryInfoModel>> get_memory_info();
};

// The modules of a document's items: a group's own items replace the group.
std::vector<MemoryInfoModel> flatten_memory_items(const std::vector<MemoryInfoModel>& items);

}  // namespace app::mac::services::memory

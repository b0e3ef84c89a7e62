/*
 * Reads the memory profile and returns its modules as one flat list in document order.
 */
#include "mac/services/memory/memory_info_service.hpp"

#include "mac/utils/profiler.hpp"

namespace app::mac::services::memory {

std::vector<MemoryInfoModel> flatten_memory_items(const std::vector<MemoryInfoModel>& items) {
  std::vector<MemoryInfoModel> out;
  for (const auto& item : items) {
    // A group of two modules followed by a plain item gives three entries. A group with an empty
    // list adds nothing, and groups nested deeper are copied as they are.
    if (item.items) out.insert(out.end(), item.items->begin(), item.items->end());
    else out.push_back(item);
  }
  return out;
}

general::VResult<std::vector<MemoryInfoModel>> MemoryInfoService::get_memory_info() {
  auto document = utils::profiler_read<MemoryInfoModel>("SPMemoryDataType", kModule);
  if (!document) return Err{std::move(document).error()};
  const auto* items = utils::first_items(*document);
  // Only a missing list is an error; an empty one yields an empty result.
  if (!items) return Err{general::VornError::custom("items is empty")};
  return flatten_memory_items(*items);
}

}  // namespace app::mac::services::memory

/*
 * Reads the software profile and returns a copy of its first item, passing profiler errors on.
 */
#include "mac/services/os/os_info_service.hpp"

#include "mac/utils/profiler.hpp"

namespace app::mac::services::os {

general::VResult<OSInfoModel> OSInfoService::get_os_info() {
  auto document = utils::profiler_read<OSInfoModel>("SPSoftwareDataType", kModule);
  if (!document) return Err{std::move(document).error()};
  const auto* items = utils::first_items(*document);
  // A missing list and an empty one get different messages, so the error tells which occurred;
  // both must be excluded before front().
  if (!items) return Err{general::VornError::custom("info is empty")};
  if (items->empty()) return Err{general::VornError::custom("item is empty")};
  return items->front();
}

}  // namespace app::mac::services::os

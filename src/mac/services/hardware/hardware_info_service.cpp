/*
 * Reads the hardware profile and hands back a copy of its first item, passing a profiler or
 * parsing error on unchanged.
 */
#include "mac/services/hardware/hardware_info_service.hpp"

#include "mac/utils/profiler.hpp"

namespace app::mac::services::hardware {

general::VResult<HardwareInfoModel> HardwareInfoService::get_hardware_info() {
  auto document = utils::profiler_read<HardwareInfoModel>("SPHardwareDataType", kModule);
  if (!document) return Err{std::move(document).error()};
  const auto* items = utils::first_items(*document);
  // Both cases must be ruled out before front(), which is undefined on an empty vector.
  if (!items || items->empty()) return Err{general::VornError::custom("No data found")};
  return items->front();
}

}  // namespace app::mac::services::hardware

#pragma once
#include <string_view>
#include <vector>

#include "business_object/disk_info_bo.hpp"
#include "mac/services/disk/disk_models.hpp"

namespace app::bridge::disk_info_bridge {

inline constexpr std::string_view kModule = "app::bridge::disk_info_bridge";

business_object::DiskInfoBOModel to_disk_info(const mac::services::disk::DiskInfoModel& disk);

struct DiskInfoBridge {
  // Never fails: a probe that fails contributes no disks.
  static std::vector<business_object::DiskInfoBOModel> get_disk_info();
};

}  // namespace app::bridge::disk_info_bridge

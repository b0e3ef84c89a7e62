#pragma once
// Internal storage devices: NVMe drives first, then internal volumes (SPStorageDataType)
// not already covered by an NVMe drive. Never fails: a failing part contributes nothing.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "general/error.hpp"
#include "mac/services/disk/disk_models.hpp"

namespace app::mac::services::disk {

inline constexpr std::string_view kModule = "app::mac::services::disk";

struct DiskInfoService {
  static std::vector<DiskInfoModel> get_disk_info();
  static std::optional<std::int64_t> get_hours(const std::string& bsd_name);
};

// The two parts, over already-read documents' items (exposed for tests and fuzzing).
std::vector<DiskInfoModel> nvme_disks(const std::vector<DiskInfoNVMEModel>& items);
bool keep_volume(const DiskInfoStorageModel& volume, bool have_nvme_disks,
                 std::optional<enumeration::EnumDiskType>& kind);

}  // namespace app::mac::services::disk

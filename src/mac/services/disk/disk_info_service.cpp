/*
 * Builds the list of internal disks from two system_profiler reports, the NVMe one and the storage
 * one. Each goes through a reader that returns an error for a failed or empty report, then through
 * a function that maps its items to DiskInfoModel entries. The NVMe part has to finish first,
 * because whether it found drives decides if SSD volumes are dropped as duplicates. Errors end in
 * get_disk_info(), which logs them and keeps what the other part gave.
 */
#include "mac/services/disk/disk_info_service.hpp"

#include <array>

#include "general/log.hpp"
#include "mac/services/disk/capacity_table.hpp"
#include "mac/services/disk/smart_hours.hpp"
#include "general/debug_line.hpp"
#include "mac/utils/probe_timing.hpp"
#include "mac/utils/profiler.hpp"
#include "mac/utils/text_numbers.hpp"

namespace app::mac::services::disk {
namespace {

using enumeration::EnumDiskType;
using enumeration::EnumHealth;

// Words in the names of system volumes that are not listed.
constexpr std::array<std::string_view, 4> kSystemVolumeWords{"Update", "Data", "数据", "資料"};

bool has_system_volume_word(std::string_view text) {
  for (auto word : kSystemVolumeWords)
    if (utils::contains(text, word)) return true;
  return false;
}

bool is_yes(const std::optional<std::string>& text) { return text && *text == "yes"; }

// The flag may sit on the volume, its physical drive or its first CoreStorage physical volume; one
// "yes" among them is enough.
bool is_internal(const DiskInfoStorageModel& volume) {
  if (is_yes(volume.is_internal_disk)) return true;
  if (volume.physical_drive && is_yes(volume.physical_drive->is_internal_disk)) return true;
  return volume.corestorage_pv && !volume.corestorage_pv->empty() &&
         is_yes(volume.corestorage_pv->front().is_internal_disk);
}

general::VResult<std::vector<DiskInfoModel>> read_nvme_disks() {
  auto document = utils::profiler_read<DiskInfoNVMEModel>("SPNVMeDataType", kModule);
  if (!document) return Err{std::move(document).error()};
  const auto* items = utils::first_items(*document);
  if (!items || items->empty()) return Err{general::VornError::custom("info is empty")};
  return nvme_disks(*items);
}

std::vector<DiskInfoModel> volume_disks(const std::vector<DiskInfoStorageModel>& items, bool have_nvme_disks) {
  // When the first item wraps a list, that list is used and the other top-level items are not
  // visited; otherwise the items themselves are the volumes. Both branches are lvalues, so the
  // reference binds without a copy.
  const std::vector<DiskInfoStorageModel>& volumes =
      (!items.empty() && items.front().items) ? *items.front().items : items;
  std::vector<DiskInfoModel> disks;
  for (const auto& volume : volumes) {
    std::optional<EnumDiskType> kind;
    if (!keep_volume(volume, have_nvme_disks, kind)) continue;
    // keep_volume() has set the kind only if it needed it for the NVMe check; reusing it saves a
    // second get_type(), which may query the hardware probe.
    if (!kind) kind = volume.get_type();
    DiskInfoModel disk;
    disk.name = volume.get_name();
    disk.disk_type = *kind;
    disk.serial_number = volume.device_serial.value_or("");
    disk.size = marketed_capacity_gb(volume.size_in_bytes, *kind);
    disk.smart = volume.is_smart_verified();
    disk.health = disk.smart ? EnumHealth::Healthy : EnumHealth::UnHealthy;
    // Starts smartctl for each kept volume with a BSD name; unknown hours are listed as 0.
    disk.hours = DiskInfoService::get_hours(volume.bsd_name.value_or("")).value_or(0);
    disks.push_back(std::move(disk));
  }
  return disks;
}

using StorageDocument = general::VResult<std::vector<utils::XMLModel<DiskInfoStorageModel>>>;

StorageDocument read_storage_document() {
  return utils::profiler_read<DiskInfoStorageModel>("SPStorageDataType", kModule);
}

general::VResult<std::vector<DiskInfoModel>> read_volume_disks(StorageDocument document, bool have_nvme_disks) {
  if (!document) return Err{std::move(document).error()};
  const auto* items = utils::first_items(*document);
  if (!items || items->empty()) return Err{general::VornError::custom("info is empty")};
  return volume_disks(*items, have_nvme_disks);
}

}  // namespace

std::vector<DiskInfoModel> nvme_disks(const std::vector<DiskInfoNVMEModel>& items) {
  // Same unwrapping as for volumes: the first item's drives if it has a list, else the items
  // themselves.
  const std::vector<DiskInfoNVMEModel>& drives =
      (!items.empty() && items.front().items) ? *items.front().items : items;
  std::vector<DiskInfoModel> disks;
  for (const auto& drive : drives) {
    DiskInfoModel disk;
    disk.name = drive.name.value_or("");
    disk.serial_number = drive.device_serial.value_or("");
    disk.size = marketed_capacity_gb(drive.size_in_bytes, EnumDiskType::SSD);
    disk.smart = drive.smart_status && *drive.smart_status == "Verified";
    disk.disk_type = EnumDiskType::SSD;
    disk.health = EnumHealth::Healthy;
    disk.hours = DiskInfoService::get_hours(drive.bsd_name.value_or("")).value_or(0);
    disks.push_back(std::move(disk));
  }
  return disks;
}

bool keep_volume(const DiskInfoStorageModel& volume, bool have_nvme_disks, std::optional<EnumDiskType>& kind) {
  if (!is_internal(volume)) return false;
  if (have_nvme_disks) {
    // NVMe drives are already listed, so an SSD volume would show the same device twice; hard-disk
    // volumes still pass.
    kind = volume.get_type();
    if (*kind == EnumDiskType::SSD) return false;
  }
  if (!volume.mount_point) return false;
  const std::string& mount_point = *volume.mount_point;
  // At "/" the chosen name is tested, under "/Volumes" the path itself. So "/Volumes/Update" is
  // dropped, while "/System/Volumes/Data" fits neither case and falls to the final return.
  if (mount_point == "/") return !has_system_volume_word(volume.get_name());
  if (mount_point.starts_with("/Volumes")) return !has_system_volume_word(mount_point);
  return false;
}

std::optional<std::int64_t> DiskInfoService::get_hours(const std::string& bsd_name) {
  return read_power_on_hours(bsd_name);
}

std::vector<DiskInfoModel> DiskInfoService::get_disk_info() {
  // The volume profile does not depend on the NVMe one: it is read meanwhile.
  auto storage = utils::start_probe_part(read_storage_document);
  std::vector<DiskInfoModel> disks;
  if (auto nvme = read_nvme_disks()) disks = std::move(nvme).value();
  else log::error(kModule, "SPNVMeDataType error: " + general::error_line(nvme.error()));

  // get() collects the storage report started above; `disks` holds only NVMe drives at this point,
  // so its emptiness answers have_nvme_disks.
  auto volumes = read_volume_disks(storage.get(), !disks.empty());
  if (volumes) disks.insert(disks.end(), volumes->begin(), volumes->end());
  else log::error(kModule, "SPStorageDataType error: " + general::error_line(volumes.error()));
  return disks;
}

}  // namespace app::mac::services::disk

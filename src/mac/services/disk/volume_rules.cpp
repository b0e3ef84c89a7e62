// The per-volume rules of the storage probe: display name, SMART verdict and kind.
#include "general/text.hpp"
#include "mac/services/disk/capacity_table.hpp"
#include "mac/services/disk/disk_models.hpp"
#include "mac/services/hardware/hardware_info_service.hpp"

namespace app::mac::services::disk {
namespace {

// The pointer refers into `volume`, so it is valid only while that record lives unchanged.
const DiskInfoStoragePVModel* first_pv(const DiskInfoStorageModel& volume) {
  if (!volume.corestorage_pv || volume.corestorage_pv->empty()) return nullptr;
  return &volume.corestorage_pv->front();
}

bool present_and_not_empty(const std::optional<std::string>& text) { return text && !text->empty(); }

}  // namespace

// Device names are preferred over the volume's own name, and an empty name falls through to the
// next source.
std::string DiskInfoStorageModel::get_name() const {
  if (const auto* pv = first_pv(*this); pv && present_and_not_empty(pv->device_name)) return *pv->device_name;
  if (physical_drive && present_and_not_empty(physical_drive->device_name)) return *physical_drive->device_name;
  if (present_and_not_empty(name)) return *name;
  return "";
}

bool DiskInfoStorageModel::is_smart_verified() const {
  auto verified = [](const std::optional<std::string>& status) { return status && *status == "Verified"; };
  const auto* pv = first_pv(*this);
  return verified(smart_status) || (physical_drive && verified(physical_drive->smart_status)) ||
         (pv && verified(pv->smart_status));
}

enumeration::EnumDiskType DiskInfoStorageModel::get_type() const {
  using enumeration::EnumDiskType;
  std::string medium;
  // The first source present wins even when its text is none of the words below; later ones are
  // then not looked at.
  if (device_model) medium = *device_model;
  else if (spsata_medium_type) medium = *spsata_medium_type;
  else if (physical_drive && physical_drive->medium_type) medium = *physical_drive->medium_type;
  else if (const auto* pv = first_pv(*this); pv && pv->medium_type) medium = *pv->medium_type;

  if (medium == "ssd") return EnumDiskType::SSD;
  if (medium == "hdd") return EnumDiskType::HDD;
  // Matched in any letter case, unlike the two exact words above.
  if (general::lower(medium) == "rotational") return EnumDiskType::HDD;

  // Without a usable medium text the machine model decides: "MacBookPro9,2" is in the hard-disk
  // table and gives HDD, a model not in it gives SSD. A failed probe counts as HDD, a missing
  // model as SSD.
  auto hardware = hardware::HardwareInfoService::get_hardware_info();
  if (!hardware) return EnumDiskType::HDD;
  if (!hardware->machine_model) return EnumDiskType::SSD;
  return is_hard_disk_machine(*hardware->machine_model) ? EnumDiskType::HDD : EnumDiskType::SSD;
}

}  // namespace app::mac::services::disk

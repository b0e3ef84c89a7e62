/*
 * Holds the data of the storage probe as plain records. Two item types mirror the two reports,
 * with nested records for a volume's physical drive and CoreStorage parts, and DiskInfoModel is
 * the flattened result. Report values are optional, since a key may be missing, while the result
 * has defaults instead. In each record fields() pairs members with their keys, so a new member
 * needs an entry there too.
 */
#pragma once
// Records of the storage probe: NVMe drives, mounted volumes and the listed disks.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "enumeration/enum_disk_type.hpp"
#include "enumeration/enum_health.hpp"
#include "record/record.hpp"

namespace app::mac::services::disk {

// One item of SPNVMeDataType: a controller (with drives in `items`) or a drive.
struct DiskInfoNVMEModel {
  KELVRA_RECORD(DiskInfoNVMEModel)
  std::optional<std::vector<DiskInfoNVMEModel>> items;
  std::optional<std::string> name;
  // Handed to smartctl to look up the power-on hours.
  std::optional<std::string> bsd_name;
  std::optional<std::string> device_model;
  std::optional<std::string> device_serial;
  std::optional<std::string> size;
  // Source of the listed capacity; the text in `size` is not used for it.
  std::optional<std::uint64_t> size_in_bytes;
  // Only the exact text "Verified" sets the listed drive's smart flag.
  std::optional<std::string> smart_status;
  static constexpr auto fields() {
    return std::tuple{KELVRA_FIELD(items, "_items"),
                      KELVRA_FIELD(name, "_name"),
                      KELVRA_FIELD(bsd_name, "bsd_name"),
                      KELVRA_FIELD(device_model, "device_model"),
                      KELVRA_FIELD(device_serial, "device_serial"),
                      KELVRA_FIELD(size, "size"),
                      KELVRA_FIELD(size_in_bytes, "size_in_bytes"),
                      KELVRA_FIELD(smart_status, "smart_status")};
  }
};

// One physical volume of a CoreStorage volume.
struct DiskInfoStoragePVModel {
  KELVRA_RECORD(DiskInfoStoragePVModel)
  std::optional<std::string> medium_type;
  // Text rather than a flag: only "yes" counts as internal.
  std::optional<std::string> is_internal_disk;
  std::optional<std::string> protocol;
  // First choice for the volume's display name when not empty.
  std::optional<std::string> device_name;
  std::optional<std::string> smart_status;
  std::optional<std::int64_t> size;
  static constexpr auto fields() {
    return std::tuple{KELVRA_FIELD(medium_type, "medium_type"),
                      KELVRA_FIELD(is_internal_disk, "is_internal_disk"),
                      KELVRA_FIELD(protocol, "protocol"),
                      KELVRA_FIELD(device_name, "device_name"),
                      KELVRA_FIELD(smart_status, "smart_status"),
                      KELVRA_FIELD(size, "size")};
  }
};

// The drive under a volume.
struct DiskInfoStoragePhysicalDriveModel {
  KELVRA_RECORD(DiskInfoStoragePhysicalDriveModel)
  std::optional<std::string> device_name;
  std::optional<std::string> is_internal_disk;
  // Consulted for the kind only when the volume has neither device_model nor spsata_medium_type.
  std::optional<std::string> medium_type;
  std::optional<std::string> protocol;
  std::optional<std::string> smart_status;
  static constexpr auto fields() {
    return std::tuple{KELVRA_FIELD(device_name, "device_name"),
                      KELVRA_FIELD(is_internal_disk, "is_internal_disk"),
                      KELVRA_FIELD(medium_type, "medium_type"),
                      KELVRA_FIELD(protocol, "protocol"),
                      KELVRA_FIELD(smart_status, "smart_status")};
  }
};

// One item of SPStorageDataType: a mounted volume.
struct DiskInfoStorageModel {
  KELVRA_RECORD(DiskInfoStorageModel)
  std::optional<std::vector<DiskInfoStorageModel>> items;
  // Only the first entry is consulted by the volume rules, so the order matters.
  std::optional<std::vector<DiskInfoStoragePVModel>> corestorage_pv;
  std::optional<DiskInfoStoragePhysicalDriveModel> physical_drive;
  std::optional<std::string> name;
  std::optional<std::string> bsd_name;
  // Takes precedence over the medium types when the kind is decided.
  std::optional<std::string> device_model;
  std::optional<std::string> spsata_medium_type;
  std::optional<std::string> device_serial;
  // Absent counts as 0, which gives a listed size of 0.
  std::optional<std::uint64_t> size_in_bytes;
  std::optional<std::string> smart_status;
  std::optional<std::string> protocol;
  std::optional<std::string> is_internal_disk;
  // A volume without a mount point is not listed; "/" and paths starting with "/Volumes" are the
  // accepted ones.
  std::optional<std::string> mount_point;
  static constexpr auto fields() {
    return std::tuple{KELVRA_FIELD(items, "_items"),
                      KELVRA_FIELD(corestorage_pv, "com.apple.corestorage.pv"),
                      KELVRA_FIELD(physical_drive, "physical_drive"),
                      KELVRA_FIELD(name, "_name"),
                      KELVRA_FIELD(bsd_name, "bsd_name"),
                      KELVRA_FIELD(device_model, "device_model"),
                      KELVRA_FIELD(spsata_medium_type, "spsata_medium_type"),
                      KELVRA_FIELD(device_serial, "device_serial"),
                      KELVRA_FIELD(size_in_bytes, "size_in_bytes"),
                      KELVRA_FIELD(smart_status, "smart_status"),
                      KELVRA_FIELD(protocol, "protocol"),
                      KELVRA_FIELD(is_internal_disk, "is_internal_disk"),
                      KELVRA_FIELD(mount_point, "mount_point")};
  }

  // Per-volume rules of the storage probe (volume_rules.cpp).
  std::string get_name() const;
  // True if the volume, its physical drive or its first physical volume reports "Verified"; one is
  // enough.
  bool is_smart_verified() const;
  // May run the hardware probe when the medium text settles nothing, so call it once and keep the
  // result.
  enumeration::EnumDiskType get_type() const;
};

// One listed disk.
struct DiskInfoModel {
  KELVRA_RECORD(DiskInfoModel)
  std::string name;
  enumeration::EnumDiskType disk_type = enumeration::EnumDiskType::Unknown;
  std::string serial_number;
  // Marketed size in whole decimal gigabytes, not the byte count.
  std::int32_t size = 0;
  bool smart = false;
  // For a volume this follows `smart`: Healthy when verified, UnHealthy otherwise.
  enumeration::EnumHealth health = enumeration::EnumHealth::Unknown;
  // Also 0 when the hours could not be read.
  std::int64_t hours = 0;
  static constexpr auto fields() {
    return std::tuple{KELVRA_FIELD(name, "name"),
                      KELVRA_FIELD(disk_type, "disk_type"),
                      KELVRA_FIELD(serial_number, "serial_number"),
                      KELVRA_FIELD(size, "size"),
                      KELVRA_FIELD(smart, "smart"),
                      KELVRA_FIELD(health, "health"),
                      KELVRA_FIELD(hours, "hours")};
  }
};

}  // namespace app::mac::services::disk

#pragma once
// Marketed capacities: a byte count rounded to the size printed on the box.
#include <cstdint>
#include <optional>

#include "enumeration/enum_disk_type.hpp"

namespace app::mac::services::disk {

// Size in GB for a disk of the given kind: the SSD table for SSD, the HDD table otherwise.
std::int32_t marketed_capacity_gb(std::optional<std::uint64_t> size_in_bytes, enumeration::EnumDiskType kind);

// True for machine models that shipped with a hard disk.
bool is_hard_disk_machine(std::string_view machine_model);

}  // namespace app::mac::services::disk

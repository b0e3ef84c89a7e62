/*
 * Turns a byte count into the capacity a disk is sold under and tells which machine models count
 * as hard-disk ones. The size goes to whole decimal gigabytes, then through the table for its
 * kind, and a size outside the ranges passes through unrounded.
 */
#include "mac/services/disk/capacity_table.hpp"

#include <array>
#include <span>
#include <string_view>

namespace app::mac::services::disk {
namespace {

struct CapacityRange {
  std::uint64_t low;
  std::uint64_t high;
  std::int32_t reported;
};

// Ranges are inclusive and do not overlap, so the order of rows does not affect the result.
constexpr std::array<CapacityRange, 8> kSsdRanges{{{1, 79, 64},
                                                   {80, 140, 128},
                                                   {210, 260, 256},
                                                   {470, 530, 512},
                                                   {900, 1200, 1024},
                                                   {1300, 1600, 1536},
                                                   {1800, 2100, 2048},
                                                   {2300, 2600, 2560}}};

constexpr std::array<CapacityRange, 5> kHddRanges{{{200, 259, 250},
                                                   {470, 510, 500},
                                                   {900, 1200, 1000},
                                                   {1300, 1600, 1500},
                                                   {1800, 2100, 2000}}};

// Compared as whole, case-sensitive strings, so a new model needs its exact identifier.
constexpr std::array<std::string_view, 19> kHardDiskModels{
    "MacBook4,1",     "MacBook5,2",     "MacBook6,1",     "MacBook7,1",     "MacBookAir2,1",
    "MacBookAir3,1",  "MacBookPro4,1",  "MacBookPro5,1",  "MacBookPro5,2",  "MacBookPro5,3",
    "MacBookPro6,1",  "MacBookPro6,2",  "MacBookPro7,1",  "MacBookPro8,1",  "MacBookPro8,2",
    "MacBookPro8,3",  "MacBookPro9,1",  "MacBookPro9,2",  "MacBookPro10,2"};

std::int32_t round_to_table(std::uint64_t gb, std::span<const CapacityRange> table) {
  for (const auto& range : table)
    if (gb >= range.low && gb <= range.high) return range.reported;
  // In a gap the plain figure is returned: 300 GB is in neither table and stays 300.
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(gb));
}

}  // namespace

std::int32_t marketed_capacity_gb(std::optional<std::uint64_t> size_in_bytes, enumeration::EnumDiskType kind) {
  // An unknown size counts as 0, which no range holds, so the result is 0. For 500,107,862,016
  // bytes gb is 500: 512 from the SSD table, 500 from the HDD one.
  const std::uint64_t gb = size_in_bytes.value_or(0) / 1'000'000'000ULL;
  return kind == enumeration::EnumDiskType::SSD ? round_to_table(gb, kSsdRanges) : round_to_table(gb, kHddRanges);
}

bool is_hard_disk_machine(std::string_view machine_model) {
  for (auto model : kHardDiskModels)
    if (model == machine_model) return true;
  return false;
}

}  // namespace app::mac::services::disk

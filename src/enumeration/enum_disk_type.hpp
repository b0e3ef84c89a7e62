#pragma once
#include <cstdint>

#include "record/record.hpp"

namespace app::enumeration {

// Kind of storage device; written as its signed value.
enum class EnumDiskType : std::int8_t { Unknown = -1, HDD = 0, SSD = 1, SCM = 2 };

}  // namespace app::enumeration

template <>
struct app::record::EnumTraits<app::enumeration::EnumDiskType> {
  using E = app::enumeration::EnumDiskType;
  static constexpr std::array<std::pair<std::string_view, E>, 4> values{{
      {"Unknown", E::Unknown}, {"HDD", E::HDD}, {"SSD", E::SSD}, {"SCM", E::SCM}}};
};

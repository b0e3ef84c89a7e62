#pragma once
#include <cstdint>

#include "record/record.hpp"

namespace app::enumeration {

// Health verdict carried by reply records; written as its signed value.
enum class EnumHealth : std::int8_t { Unknown = -1, UnHealthy = 0, Healthy = 1, Warning = 2, Manual = 3 };

}  // namespace app::enumeration

template <>
struct app::record::EnumTraits<app::enumeration::EnumHealth> {
  using E = app::enumeration::EnumHealth;
  static constexpr std::array<std::pair<std::string_view, E>, 5> values{{
      {"Unknown", E::Unknown}, {"UnHealthy", E::UnHealthy}, {"Healthy", E::Healthy},
      {"Warning", E::Warning}, {"Manual", E::Manual}}};
};

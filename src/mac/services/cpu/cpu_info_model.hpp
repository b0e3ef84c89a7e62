/*
 * Holds three processor facts as optional values, bound by fields() to their full sysctl names, so
 * that a name absent from the input can leave its member empty instead of zero.
 */
#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "record/record.hpp"

namespace app::mac::services::cpu {

// The processor facts read from `sysctl machdep.cpu`.
struct CPUInfoServiceModel {
  KELVRA_RECORD(CPUInfoServiceModel)
  std::optional<std::int32_t> core_count;
  std::optional<std::string> brand;
  std::optional<std::int32_t> thread_count;
  static constexpr auto fields() {
    return std::tuple{KELVRA_FIELD(core_count, "machdep.cpu.core_count"),
                      KELVRA_FIELD(brand, "machdep.cpu.brand_string"),
                      KELVRA_FIELD(thread_count, "machdep.cpu.thread_count")};
  }
};

}  // namespace app::mac::services::cpu

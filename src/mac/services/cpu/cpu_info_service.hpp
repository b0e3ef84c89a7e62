/*
 * Declares the stateless entry point of the processor probe and the module name its log lines are
 * filed under.
 */
#pragma once
// Processor facts from `sysctl machdep.cpu`.
#include <string_view>

#include "general/error.hpp"
#include "mac/services/cpu/cpu_info_model.hpp"

namespace app::mac::services::cpu {

inline constexpr std::string_view kModule = "app::mac::services::cpu";

struct CPUInfoService {
  static general::VResult<CPUInfoServiceModel> get_cpu_info();
};

}  // namespace app::mac::services::cpu

#pragma once
#include <string_view>

#include "business_object/cpu_info_bo.hpp"
#include "general/error.hpp"
#include "mac/services/cpu/cpu_info_model.hpp"
#include "mac/services/hardware/hardware_info_model.hpp"

namespace app::bridge::cpu_info_bridge {

inline constexpr std::string_view kModule = "app::bridge::cpu_info_bridge";

// Name and clock from the hardware item, counts from sysctl, graphics cores as given.
business_object::CPUInfoBOModel to_cpu_info(const mac::services::cpu::CPUInfoServiceModel& cpu,
                                            const mac::services::hardware::HardwareInfoModel& hardware,
                                            std::int32_t gpu_cores);

struct CPUInfoBridge {
  static general::VResult<business_object::CPUInfoBOModel> get_cpu_info();
};

}  // namespace app::bridge::cpu_info_bridge

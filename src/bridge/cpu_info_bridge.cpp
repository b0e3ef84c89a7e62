/*
 * Builds the processor reply from up to three probes: sysctl, the hardware item and, for Apple
 * processors, the graphics item. An error in either of the first two ends the call, while a
 * graphics failure only leaves the core count at 0. The mapping takes its inputs as arguments and
 * runs no probe itself.
 */
#include "bridge/cpu_info_bridge.hpp"

#include "bridge/service_result_log.hpp"
#include "general/text.hpp"
#include "mac/services/cpu/cpu_info_service.hpp"
#include "mac/services/graphics/graphics_info_service.hpp"
#include "mac/services/hardware/hardware_info_service.hpp"
#include "mac/utils/text_numbers.hpp"

namespace app::bridge::cpu_info_bridge {
namespace {

// The brand is lowered first, so its letter case does not matter; an absent brand gives false.
bool is_apple_silicon(const mac::services::cpu::CPUInfoServiceModel& cpu) {
  return general::contains(general::lower(cpu.brand.value_or("")), "apple");
}

// Graphics cores of the first graphics item; 0 on any failure.
std::int32_t graphics_cores() {
  auto items = mac::services::graphics::GraphicsInfoService::get_graphics_info();
  // The order matters: the result, then the list, then the field must be known to exist before the
  // next is read.
  if (!items || items->empty() || !items->front().sppci_cores) return 0;
  return mac::utils::parse_i32(*items->front().sppci_cores).value_or(0);
}

}  // namespace

business_object::CPUInfoBOModel to_cpu_info(const mac::services::cpu::CPUInfoServiceModel& cpu,
                                            const mac::services::hardware::HardwareInfoModel& hardware,
                                            std::int32_t gpu_cores) {
  business_object::CPUInfoBOModel out;
  // The chip name wins when present; the processor type is the fallback.
  out.name = hardware.chip_type ? *hardware.chip_type : hardware.cpu_type.value_or("");
  const std::string clock = hardware.current_processor_speed.value_or("");
  if (!clock.empty()) {
    // A clock text of "2.6 GHz" gives speed "2.6" and adds " @ 2.6 GHz" to the name. Without a
    // number the whole text is kept, and without a clock the name gets no suffix.
    const auto decimal = mac::utils::first_decimal_number(clock);
    out.speed = decimal ? std::string(*decimal) : clock;
    out.name += " @ " + out.speed + " GHz";
  }
  out.logic_cores = cpu.core_count.value_or(0);
  out.thread_count = cpu.thread_count.value_or(0);
  out.gpu_cores = gpu_cores;
  return out;
}

general::VResult<business_object::CPUInfoBOModel> CPUInfoBridge::get_cpu_info() {
  auto cpu = mac::services::cpu::CPUInfoService::get_cpu_info();
  log_service_result(kModule, cpu);
  if (!cpu) return Err{std::move(cpu).error()};
  auto hardware = mac::services::hardware::HardwareInfoService::get_hardware_info();
  if (!hardware) return Err{std::move(hardware).error()};
  const std::int32_t gpu_cores = is_apple_silicon(*cpu) ? graphics_cores() : 0;
  return to_cpu_info(*cpu, *hardware, gpu_cores);
}

}  // namespace app::bridge::cpu_info_bridge

/*
 * Runs `sysctl machdep.cpu` and passes its text through parse_sysctl and cpu_model_from_sysctl; a
 * failed run and a failed parse both reach the caller as an error.
 */
#include "mac/services/cpu/cpu_info_service.hpp"

#include "general/log.hpp"
#include "mac/services/cpu/sysctl_parser.hpp"
#include "mac/utils/run_tool.hpp"

namespace app::mac::services::cpu {

general::VResult<CPUInfoServiceModel> CPUInfoService::get_cpu_info() {
  auto output = utils::run_tool({"sysctl", {"machdep.cpu"}});
  if (!output) return Err{std::move(output).error()};
  log::info(kModule, "sysctl machdep.cpu: " + *output);
  return cpu_model_from_sysctl(parse_sysctl(*output));
}

}  // namespace app::mac::services::cpu

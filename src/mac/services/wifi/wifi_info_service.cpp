#include "mac/services/wifi/wifi_info_service.hpp"

#include "general/debug_line.hpp"
#include "general/log.hpp"
#include "mac/services/wifi/wifi_port.hpp"
#include "mac/utils/probe_timing.hpp"
#include "mac/utils/profiler.hpp"
#include "mac/utils/run_tool.hpp"

namespace app::mac::services::wifi {
namespace {

using general::VornError;
using general::VResult;

VResult<std::string> query_power(const std::string& port) {
  return utils::run_tool({"networksetup", {"-getairportpower", port}});
}

bool power_is_on(const VResult<std::string>& answer, const std::string& port) {
  return answer && *answer == "Wi-Fi Power (" + port + "): On";
}

}  // namespace

std::string WIFIInfoService::get_wifi_port() {
  auto listing = utils::run_tool({"networksetup", {"-listallhardwareports"}});
  const std::string output = listing ? *listing : std::string();
  log::info(kModule, "networksetup -listallhardwareports: " + output);
  if (auto device = find_wifi_device(output)) {
    log::info(kModule, "Wi-Fi port: " + *device);
    return *device;
  }
  log::info(kModule, "Wi-Fi port: en0（兜底）");
  return "en0";
}

bool WIFIInfoService::is_wifi_enable() {
  const std::string port = get_wifi_port();
  const auto answer = query_power(port);
  log::info(kModule, "networksetup -getairportpower " + port + ": " + general::result_line(answer));
  if (power_is_on(answer, port)) return true;
  (void)utils::run_tool({"networksetup", {"-setairportpower", port, "on"}});
  return power_is_on(query_power(port), port);
}

VResult<WIFIInfoModel> WIFIInfoService::get_wifi_info() {
  // The port's name and the profile come from different tools: they are read side by side.
  auto profile = utils::start_probe_part([] { return utils::run_profiler("SPAirPortDataType", kModule); });
  const std::string port = get_wifi_port();
  auto output = profile.get();
  if (!output) return Err{std::move(output).error()};
  // An unreadable document counts as an empty one.
  auto document = utils::parse_plist<std::vector<utils::XMLModel<WIFIInfoItemModel>>>(*output);
  if (!document || document->empty()) return Err{VornError::custom("info is empty")};
  const auto& items = document->front().items;
  if (items.empty()) return Err{VornError::custom("item is empty")};
  const auto& interfaces = items.front().spairport_airport_interfaces;
  if (!interfaces) return Err{VornError::custom("interfaces is empty")};
  for (const auto& interface : *interfaces)
    if (interface.name.value_or("") == port) return interface;
  return Err{VornError::custom("can't find a Wi-Fi interface.")};
}

}  // namespace app::mac::services::wifi

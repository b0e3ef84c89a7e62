/*
 * Builds the battery record from two sources. The ioreg output is mandatory, and its failure,
 * emptiness or lack of entries is returned as an error; the power profile is optional, and without
 * it the record is still returned, with health Unknown and loss 0. The registry entry must be
 * parsed first, because the health step may compute wear from its capacities.
 */
#include "mac/services/battery_info/battery_info_service.hpp"

#include <vector>

#include "general/log.hpp"
#include "mac/services/battery_info/battery_health.hpp"
#include "mac/utils/profiler.hpp"

namespace app::mac::services::battery_info {
namespace {

// The battery item of the power profile, if the profile could be read and has one.
std::optional<PowerBatteryModel> read_power_battery_item() {
  auto document = utils::profiler_read<PowerBatteryModel>("SPPowerDataType", kModule);
  if (!document) return std::nullopt;
  const auto* items = utils::first_items(*document);
  if (!items) return std::nullopt;
  for (const auto& item : *items)
    if (item.name && *item.name == "spbattery_information") return item;
  return std::nullopt;
}

}  // namespace

general::VResult<BatteryInfoServiceModel> BatteryInfoService::get_battery_info() {
  auto output = utils::run_tool({"ioreg", {"-arn", "AppleSmartBattery", "-w0"}});
  if (!output) return Err{std::move(output).error()};
  log::info(kModule, "AppleSmartBattery: " + *output);
  if (output->empty()) return Err{general::VornError::custom("battery info is empty")};
  // The output is parsed as a list of entries, of which only the first is used.
  auto entries = utils::parse_plist<std::vector<BatteryInfoServiceModel>>(*output);
  if (!entries) return Err{std::move(entries).error()};
  if (entries->empty()) return Err{general::VornError::custom("info is empty")};
  BatteryInfoServiceModel model = entries->front();
  const auto power_item = read_power_battery_item();
  // The pointer refers into the local power_item, which outlives the call.
  apply_battery_health(model, power_item ? &*power_item : nullptr);
  return model;
}

}  // namespace app::mac::services::battery_info

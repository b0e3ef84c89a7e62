/*
 * Makes one reply per memory module the service returns. Sizes and speeds arrive as texts, and
 * only their first run of digits is used; whatever cannot be read becomes 0 rather than an error.
 * Only a failed probe fails the call.
 */
#include "bridge/memory_info_bridge.hpp"

#include "bridge/service_result_log.hpp"
#include "mac/services/memory/memory_info_service.hpp"
#include "mac/utils/text_numbers.hpp"

namespace app::bridge::memory_info_bridge {
namespace {

// The first run of digits of a text (none for an absent text).
std::optional<std::string_view> first_digits(const std::optional<std::string>& text) {
  return text ? mac::utils::first_digit_run(*text) : std::nullopt;
}

}  // namespace

business_object::MemoryInfoBOModel to_memory_info(const mac::services::memory::MemoryInfoModel& module) {
  business_object::MemoryInfoBOModel out;
  out.name = module.name.value_or("");
  out.manufacturer = module.dimm_manufacturer.value_or("");
  // The data type text is preferred when present, even if it has no digits; the module size is
  // read only when it is absent. "16 GB" gives 16, and the unit is not looked at.
  const auto size_digits = first_digits(module.memory_data_type ? module.memory_data_type : module.dimm_size);
  out.size = size_digits ? mac::utils::parse_i64(*size_digits).value_or(0) : 0;
  out.memory_type = module.dimm_type.value_or("");
  const auto speed_digits = first_digits(module.dimm_speed);
  // "2667 MHz" gives 2667. No digits, or a number the parser rejects, gives 0.
  out.speed = speed_digits ? mac::utils::parse_i32(*speed_digits).value_or(0) : 0;
  return out;
}

general::VResult<std::vector<business_object::MemoryInfoBOModel>> MemoryInfoBridge::get_memory_info() {
  auto modules = mac::services::memory::MemoryInfoService::get_memory_info();
  log_service_result(kModule, modules);
  if (!modules) return Err{std::move(modules).error()};
  std::vector<business_object::MemoryInfoBOModel> out;
  out.reserve(modules->size());
  for (const auto& module : *modules) out.push_back(to_memory_info(module));
  return out;
}

}  // namespace app::bridge::memory_info_bridge

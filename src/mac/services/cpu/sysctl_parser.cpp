/*
 * Turns `sysctl` text into a typed map and that map into the processor record. parse_sysctl
 * decides each value's type from its text alone; cpu_model_from_sysctl then checks that type
 * against the field it fills, so a mismatch surfaces only in the second step.
 */
#include "mac/services/cpu/sysctl_parser.hpp"

#include "mac/utils/text_numbers.hpp"

namespace app::mac::services::cpu {

SysctlMap parse_sysctl(std::string_view output) {
  constexpr std::string_view kSeparator = ": ";
  SysctlMap values;
  for (std::size_t start = 0; start <= output.size();) {
    std::size_t end = output.find('\n', start);
    if (end == std::string_view::npos) end = output.size();
    const std::string_view line = output.substr(start, end - start);
    // Stepping past the newline also ends the loop: after the last line `end` equals the size, so
    // `start` exceeds it.
    start = end + 1;
    const std::size_t first = line.find(kSeparator);
    if (first == std::string_view::npos) continue;
    const std::string_view key = line.substr(0, first);
    std::string_view value = line.substr(first + kSeparator.size());
    if (const std::size_t second = value.find(kSeparator); second != std::string_view::npos)
      value = value.substr(0, second);
    SysctlValue typed = std::string(value);
    if (auto number = utils::parse_i32(value)) typed = *number;
    values.insert_or_assign(std::string(key), std::move(typed));
  }
  return values;
}

namespace {
// Reads one key of the expected kind into the field; false when the kind is wrong.
template <class T>
bool read_key(const SysctlMap& values, std::string_view key, std::optional<T>& field) {
  const auto it = values.find(key);
  // An absent key is no error: the field stays unset.
  if (it == values.end()) return true;
  const T* typed = std::get_if<T>(&it->second);
  if (!typed) return false;
  field = *typed;
  return true;
}
}  // namespace

general::VResult<CPUInfoServiceModel> cpu_model_from_sysctl(const SysctlMap& values) {
  CPUInfoServiceModel model;
  bool ok = true;
  record::for_each_field<CPUInfoServiceModel>([&](const auto& field) {
    // read_key stands left of `&&` so that it runs for each field even after an earlier mismatch.
    ok = read_key(values, field.key, model.*(field.member)) && ok;
  });
  if (!ok) return Err{general::VornError::custom("解析失败")};
  return model;
}

}  // namespace app::mac::services::cpu

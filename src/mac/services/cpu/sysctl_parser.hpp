#pragma once
// Reading `sysctl` "key: value" lines into typed values.
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <variant>

#include "general/error.hpp"
#include "mac/services/cpu/cpu_info_model.hpp"

namespace app::mac::services::cpu {

// A value that reads as a signed 32-bit integer is kept as a number, anything else as text.
using SysctlValue = std::variant<std::int32_t, std::string>;
using SysctlMap = std::map<std::string, SysctlValue, std::less<>>;

// One entry per line holding ": " (key before the first separator, value up to the
// second one or the line's end); later lines replace earlier ones.
SysctlMap parse_sysctl(std::string_view output);

// The processor record from the parsed keys; CustomError "解析失败" when a present key
// has the wrong kind (a count that is not a number, a brand that is one).
general::VResult<CPUInfoServiceModel> cpu_model_from_sysctl(const SysctlMap& values);

}  // namespace app::mac::services::cpu

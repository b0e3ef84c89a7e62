#pragma once
// The panel line of the ownership locks: "激活锁/远程管理" with one row for Activation
// Lock and one for remote management, in the error colour when locked or enrolled.
#include <nlohmann/json.hpp>
#include <string_view>
#include <vector>

#include "report/display_lines.hpp"

namespace app::report {

inline constexpr std::string_view kLockStatusLabel = "激活锁/远程管理";

// The rows for the data of get_lock_status; none when there is no data.
std::vector<LineText> lock_status_texts(const nlohmann::json* lock_status);

}  // namespace app::report

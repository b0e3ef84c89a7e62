#pragma once
// Power-on hours of a drive, read from the smartctl tool that ships beside the program.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace app::mac::services::disk {

// The hours of a "Power On Hours" line: its last blank-separated piece as a signed
// 64-bit decimal number; nothing for any other piece (e.g. "1,234").
std::optional<std::int64_t> power_on_hours_from_line(std::string_view line);

// Runs `smartctl -a <bsd_name>` and reads its output line by line up to the first line
// holding "Power On Hours". Nothing for an empty name, a missing or failing tool, or an
// output without such a line.
std::optional<std::int64_t> read_power_on_hours(const std::string& bsd_name);

}  // namespace app::mac::services::disk

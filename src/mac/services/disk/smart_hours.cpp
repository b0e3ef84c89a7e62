/*
 * Gets a drive's power-on hours from smartctl's text output. The line callback of
 * read_power_on_hours() picks out one line, and power_on_hours_from_line() reads its last word.
 */
#include "mac/services/disk/smart_hours.hpp"

#include "general/log.hpp"
#include "mac/services/disk/disk_info_service.hpp"
#include "mac/utils/bundled_tool.hpp"
#include "mac/utils/run_tool.hpp"
#include "mac/utils/text_numbers.hpp"

namespace app::mac::services::disk {

std::optional<std::int64_t> power_on_hours_from_line(std::string_view line) {
  constexpr std::string_view kBlanks = " \t\n\v\f\r";
  const std::size_t end = line.find_last_not_of(kBlanks);
  if (end == std::string_view::npos) return std::nullopt;
  // With no blank before the last word, the word starts the line, hence the 0 below. On "Power On
  // Hours: 812\r" the end skips "\r" and the piece is "812".
  const std::size_t before = line.find_last_of(kBlanks, end);
  const std::size_t start = before == std::string_view::npos ? 0 : before + 1;
  return utils::parse_i64(line.substr(start, end + 1 - start));
}

std::optional<std::int64_t> read_power_on_hours(const std::string& bsd_name) {
  if (bsd_name.empty()) return std::nullopt;
  std::optional<std::int64_t> hours;
  const utils::ToolCommand command{utils::bundled_tool_path("smartctl").string(), {"-a", bsd_name}};
  auto run = utils::run_tool_lines(command, [&hours](std::string_view line) {
    if (line.find("Power On Hours") == std::string_view::npos) return true;
    log::info(kModule, "Power On Hours: " + std::string(line));
    hours = power_on_hours_from_line(line);
    // Returning false stops the reading, so the first match settles the result even if its number
    // is unreadable.
    return false;
  });
  if (!run) log::warn(kModule, "smartctl: " + run.error().display());
  return hours;
}

}  // namespace app::mac::services::disk

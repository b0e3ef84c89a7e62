#include "mac/utils/tool_limits.hpp"

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <optional>

namespace app::mac::utils {
namespace {

using std::chrono::milliseconds;
using std::chrono::seconds;

struct SlowTool {
  std::string_view program;
  std::string_view first_argument;  // empty: any
  milliseconds time;
};

// Tools known to take longer than the default, most specific entry first.
constexpr SlowTool kSlowTools[] = {
    // The Wi-Fi data type takes about 4 s on recent systems, longer while the radio scans.
    {"system_profiler", "SPAirPortDataType", seconds(30)},
    // Other data types take up to a few seconds (displays, storage and USB on a busy bus).
    {"system_profiler", "", seconds(20)},
    // The MDM and DEP enrolment checks wait on Apple's and the MDM server's answer.
    {"profiles", "", seconds(30)},
    // Joining a network associates with it and waits for an address.
    {"networksetup", "-setairportnetwork", seconds(45)},
    // Quitting or trashing an application waits for it to close its windows, and the
    // system may first ask the inspector whether the station may control the Finder.
    {"osascript", "", seconds(60)},
};

std::optional<milliseconds> override_from_environment() {
  const char* text = std::getenv("KELVRA_TOOL_TIME_LIMIT_MS");
  if (!text) return std::nullopt;
  const std::string_view value(text);
  long long ms = 0;
  const auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), ms);
  if (ec != std::errc() || end != value.data() + value.size() || ms <= 0) return std::nullopt;
  return milliseconds(ms);
}

milliseconds table_time(const ToolCommand& command) {
  const std::string_view first = command.args.empty() ? std::string_view() : std::string_view(command.args.front());
  for (const SlowTool& tool : kSlowTools)
    if (tool.program == command.program && (tool.first_argument.empty() || tool.first_argument == first))
      return tool.time;
  return kDefaultToolTime;
}

}  // namespace

ToolLimits limits_for(const ToolCommand& command) {
  milliseconds time = table_time(command);
  if (const auto cap = override_from_environment()) time = std::min(time, *cap);
  return ToolLimits{time, kMaxToolOutputBytes};
}

ToolLimits limits_for(const ToolCommand& first, const ToolCommand& second) {
  return ToolLimits{std::max(limits_for(first).time, limits_for(second).time), kMaxToolOutputBytes};
}

}  // namespace app::mac::utils

#pragma once
// How long a tool may run and how much it may print before its run is ended. A hung or
// flooding tool must never hold its command (or the station) for ever: every run has both
// limits, and past either one the runner ends the tool's whole process group.
#include <chrono>
#include <cstddef>
#include <string_view>

#include "mac/utils/run_tool.hpp"

namespace app::mac::utils {

struct ToolLimits {
  std::chrono::milliseconds time;
  std::size_t output_bytes;
};

// Every other tool (ioreg, sysctl, sw_vers, ifconfig, grep, bioutil, smartctl, networksetup's
// queries, pkill) answers within a second on a real Mac; ten times that is a hang.
inline constexpr std::chrono::milliseconds kDefaultToolTime{10'000};

// The largest real tool output we know is a whole-machine profiler document of about 3 MiB
// (every data type at once); one data type prints at most a few hundred KiB. 16 MiB is
// five times the whole machine and keeps a flooding tool from costing more than that.
inline constexpr std::size_t kMaxToolOutputBytes = std::size_t{16} << 20;

// The time limit of one command: the table of tools known to be slow, else the default.
// KELVRA_TOOL_TIME_LIMIT_MS (a positive whole number) caps every limit: tests and demos
// that present a hanging tool set it so that they do not wait for the real limits.
ToolLimits limits_for(const ToolCommand& command);

// The longer of two stages' limits (a pipeline runs under one deadline).
ToolLimits limits_for(const ToolCommand& first, const ToolCommand& second);

}  // namespace app::mac::utils

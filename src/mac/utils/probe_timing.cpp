#include "mac/utils/probe_timing.hpp"

#include <charconv>
#include <cstdio>

namespace app::mac::utils {
namespace {

thread_local ProbeTimingScope* current = nullptr;

std::string shortest(double value) {
  char buf[64];
  const auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value);
  return std::string(buf, end);
}

std::string describe(const ProfilerTimes& run) {
  std::string out = run.data_type + ":";
  if (run.completion_interval) out += " _SPCompletionInterval " + shortest(*run.completion_interval) + " s";
  if (run.completion_interval && run.response_time) out += ",";
  if (run.response_time) out += " _SPResponseTime " + shortest(*run.response_time) + " s";
  return out;
}

}  // namespace

ProbeTimingScope::ProbeTimingScope() : start_(std::chrono::steady_clock::now()), outer_(current) { current = this; }

ProbeTimingScope::~ProbeTimingScope() { current = outer_; }

void ProbeTimingScope::record(ProfilerTimes times) {
  if (current) current->runs_.push_back(std::move(times));
}

double ProbeTimingScope::elapsed_ms() const {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start_).count();
}

std::string ProbeTimingScope::summary(std::string_view command) const {
  char ms[32];
  std::snprintf(ms, sizeof ms, "%.1f", elapsed_ms());
  std::string line = std::string(command) + ": " + ms + " ms";
  std::string tool_times;
  for (const auto& run : runs_) {
    if (!run.completion_interval && !run.response_time) continue;
    tool_times += (tool_times.empty() ? "" : "; ") + describe(run);
  }
  if (!tool_times.empty()) line += " (" + tool_times + ")";
  return line;
}

}  // namespace app::mac::utils

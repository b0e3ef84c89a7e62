/*
 * Keeps a per-thread pointer to the innermost open timing scope, to which record() adds profiler
 * runs. Scopes and Joined objects save the previous pointer and put it back when they end, so they
 * must end in reverse order on the thread that created them. The run list is guarded by a mutex
 * because several threads can share one scope through Joined.
 */
#include "mac/utils/probe_timing.hpp"

#include <charconv>
#include <cstdio>

namespace app::mac::utils {
namespace {

thread_local ProbeTimingScope* t_current_scope = nullptr;

std::string shortest(double value) {
  // Without a precision, to_chars writes the shortest text that reads back as the same double; 64
  // bytes are ample for that.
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

ProbeTimingScope::ProbeTimingScope() : start_(std::chrono::steady_clock::now()), outer_(t_current_scope) { t_current_scope = this; }

ProbeTimingScope::~ProbeTimingScope() { t_current_scope = outer_; }

void ProbeTimingScope::record(ProfilerTimes times) {
  if (!t_current_scope) return;
  std::lock_guard lock(t_current_scope->mutex_);
  t_current_scope->runs_.push_back(std::move(times));
}

ProbeTimingScope* ProbeTimingScope::current() { return t_current_scope; }

ProbeTimingScope::Joined::Joined(ProbeTimingScope* scope) : outer_(t_current_scope) {
  // With a null scope, runs recorded on this thread are dropped while the object lives.
  t_current_scope = scope;
}

ProbeTimingScope::Joined::~Joined() { t_current_scope = outer_; }

std::vector<ProfilerTimes> ProbeTimingScope::profiler_runs() const {
  // Returns a copy made under the lock, so summary() can loop over it while other threads record.
  std::lock_guard lock(mutex_);
  return runs_;
}

double ProbeTimingScope::elapsed_ms() const {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start_).count();
}

std::string ProbeTimingScope::summary(std::string_view command) const {
  char ms[32];
  std::snprintf(ms, sizeof ms, "%.1f", elapsed_ms());
  std::string line = std::string(command) + ": " + ms + " ms";
  std::string tool_times;
  for (const auto& run : profiler_runs()) {
    if (!run.completion_interval && !run.response_time) continue;
    tool_times += (tool_times.empty() ? "" : "; ") + describe(run);
  }
  if (!tool_times.empty()) line += " (" + tool_times + ")";
  return line;
}

}  // namespace app::mac::utils

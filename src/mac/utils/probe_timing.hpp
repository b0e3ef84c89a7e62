#pragma once
// Timing of one probe command: a scope opened around the command on its thread collects
// the profiler runs made inside it, so that the command can log how long it took and how
// long the profiler itself says it worked.
#include <chrono>
#include <string>
#include <vector>

#include "mac/utils/profiler_times.hpp"

namespace app::mac::utils {

class ProbeTimingScope {
 public:
  ProbeTimingScope();  // becomes this thread's current scope until it ends
  ~ProbeTimingScope();
  ProbeTimingScope(const ProbeTimingScope&) = delete;
  ProbeTimingScope& operator=(const ProbeTimingScope&) = delete;

  // Adds a profiler run to this thread's current scope; nothing when there is none.
  static void record(ProfilerTimes times);

  double elapsed_ms() const;
  const std::vector<ProfilerTimes>& profiler_runs() const { return runs_; }

  // "<command>: 12.3 ms" followed, for the runs that carry them, by the profiler's own
  // times: " (SPHardwareDataType: _SPCompletionInterval 0.0412 s, _SPResponseTime 0.1273 s)".
  std::string summary(std::string_view command) const;

 private:
  std::chrono::steady_clock::time_point start_;
  std::vector<ProfilerTimes> runs_;
  ProbeTimingScope* outer_;
};

}  // namespace app::mac::utils

#pragma once
// Timing of one probe command: a scope opened around the command on its thread collects
// the profiler runs made inside it, so that the command can log how long it took and how
// long the profiler itself says it worked. Parts of a probe may run on threads of their
// own (start_probe_part); their profiler runs count for the scope that started them.
#include <chrono>
#include <future>
#include <mutex>
#include <string>
#include <type_traits>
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

  // This thread's current scope, or null.
  static ProbeTimingScope* current();

  // Makes `scope` (which may be null) the current scope of this thread while it lives:
  // a part of a probe running on another thread records into its probe's scope.
  class Joined {
   public:
    explicit Joined(ProbeTimingScope* scope);
    ~Joined();
    Joined(const Joined&) = delete;
    Joined& operator=(const Joined&) = delete;

   private:
    ProbeTimingScope* outer_;
  };

  double elapsed_ms() const;
  std::vector<ProfilerTimes> profiler_runs() const;

  // "<command>: 12.3 ms" followed, for the runs that carry them, by the profiler's own
  // times: " (SPHardwareDataType: _SPCompletionInterval 0.0412 s, _SPResponseTime 0.1273 s)".
  std::string summary(std::string_view command) const;

 private:
  std::chrono::steady_clock::time_point start_;
  mutable std::mutex mutex_;  // parts of the probe record from their own threads
  std::vector<ProfilerTimes> runs_;
  ProbeTimingScope* outer_;
};

// Starts one part of a probe on a thread of its own, so that independent tool runs of one
// probe overlap; its profiler runs count for the calling thread's timing scope. The caller
// waits for the future before its scope ends (the future's destructor waits too).
template <class Part>
std::future<std::invoke_result_t<Part>> start_probe_part(Part part) {
  return std::async(std::launch::async, [scope = ProbeTimingScope::current(), part = std::move(part)]() mutable {
    const ProbeTimingScope::Joined joined(scope);
    return part();
  });
}

}  // namespace app::mac::utils

#pragma once
// Work sent by several callers (the windows), each caller in a lane of its own. A lane runs
// at most `running` jobs at once, each on a thread of its own, and keeps at most `waiting`
// more in the order they came; a job past that is refused at once. Lanes share nothing, so a
// caller whose jobs hang, or who sends a flood, only ever delays its own work.
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "general/result.hpp"

namespace app::general {

struct LaneBounds {
  std::size_t running;
  std::size_t waiting;
};

class CallerLanes {
 public:
  explicit CallerLanes(LaneBounds bounds);
  ~CallerLanes();  // waits for every accepted job
  CallerLanes(const CallerLanes&) = delete;
  CallerLanes& operator=(const CallerLanes&) = delete;

  // Starts the job in the caller's lane, or queues it there; the refusal text (the job is
  // dropped without running) when the lane is full or no thread can be started. A job that
  // throws ends quietly: jobs answer their own errors.
  Result<Unit, std::string> submit(std::string_view caller, std::function<void()> job);

  // Waits until every accepted job has run.
  void join();

  LaneBounds bounds() const { return bounds_; }

 private:
  struct State;
  // One lane thread: runs its first job, then the lane's waiting jobs, until none is left.
  static void drive_lane(const std::shared_ptr<State>& state, std::string caller, std::function<void()> job);

  LaneBounds bounds_;
  std::shared_ptr<State> state_;  // shared with the lane threads, which may outlive a join by a moment
};

}  // namespace app::general

#pragma once
// Work sent by several callers (the windows), each caller in a lane of its own. A lane runs
// at most `running` jobs at once, each on a thread of its own, and keeps at most `waiting`
// more in the order they came; a job past that is refused at once. Lanes share nothing, so a
// caller whose jobs hang, or who sends a flood, only ever delays its own work.
//
// The running bound is kept near the machine's cores, so that a flood from one caller cannot
// take every core from the others' jobs. A job that is about to wait long on something that
// takes none of the station's CPU (a tool that is slow or hung) steps aside: it stops counting
// among the lane's running jobs and the lane's next job starts; at most `aside` jobs of a lane
// stand aside at once (each still holds a thread until it ends).
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "general/result.hpp"

namespace app::general {

struct LaneBounds {
  std::size_t running;
  std::size_t aside;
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

  // Called by a job, on its own thread, before a long wait that takes none of the station's
  // CPU: the job steps aside (see above) and the lane starts its next waiting job. True when
  // it stepped aside; false outside a lane's job, when the job stands aside already, or when
  // its lane has `aside` jobs standing aside (the job then keeps its running place).
  static bool step_aside();

  // Waits until every accepted job has run.
  void join();

  LaneBounds bounds() const { return bounds_; }

 private:
  struct State;
  struct Job;
  // One lane thread: runs its first job (none: the lane's next waiting one), then the lane's
  // waiting jobs while it holds a running place, until none is left.
  static void drive_lane(const std::shared_ptr<State>& state, std::string caller, std::function<void()> job);

  static thread_local Job* current_job_;  // the lane job this thread runs, if any

  LaneBounds bounds_;
  std::shared_ptr<State> state_;  // shared with the lane threads, which may outlive a join by a moment
};

}  // namespace app::general

/*
 * Lane threads are made on demand: submit starts one when a running place is free and nothing
 * waits, and otherwise queues the job. The thread stays in drive_lane and takes queued jobs until
 * it has no place or none is left. The lane map, counters and queues are guarded by the one mutex
 * in State, while the jobs themselves run with it unlocked.
 */
#include "general/caller_lanes.hpp"

#include <condition_variable>
#include <deque>
#include <map>
#include <mutex>
#include <system_error>
#include <thread>

namespace app::general {

struct CallerLanes::State {
  struct Lane {
    std::size_t running = 0;  // running places taken (by jobs, or by threads about to take one)
    std::size_t aside = 0;    // jobs standing aside
    std::deque<std::function<void()>> waiting;
  };

  explicit State(LaneBounds b) : bounds(b) {}

  const LaneBounds bounds;
  std::mutex mutex;
  std::condition_variable idle;
  std::map<std::string, Lane, std::less<>> lanes;  // only lanes with work
  std::size_t jobs = 0;                           // accepted and not yet finished
};

struct CallerLanes::Job {
  std::shared_ptr<State> state;
  // Refers to drive_lane's own copy of the name, which lives as long as the thread's loop.
  const std::string& caller;
  bool aside = false;
};

thread_local CallerLanes::Job* CallerLanes::current_job_ = nullptr;

namespace {

void run_quietly(const std::function<void()>& job) {
  try {
    // An exception that left a thread's function would end the whole process.
    job();
  } catch (...) {
  }
}

}  // namespace

void CallerLanes::drive_lane(const std::shared_ptr<State>& state, std::string caller, std::function<void()> job) {
  Job current{state, caller};
  bool holds_place = true;  // a thread starts on a running place taken for it
  for (;;) {
    const bool ran = static_cast<bool>(job);
    if (ran) {
      current.aside = false;
      current_job_ = &current;
      run_quietly(job);
      current_job_ = nullptr;
      job = nullptr;  // its captures go before the next job starts
      // A job that stood aside gave its place away, so its thread comes back without one.
      holds_place = !current.aside;
    }
    std::lock_guard lock(state->mutex);
    // The lookup cannot miss: a lane is erased only when nothing runs, stands aside or waits, and
    // this thread is still counted in it.
    State::Lane& own = state->lanes.find(caller)->second;
    if (ran) {
      --state->jobs;
      if (current.aside) --own.aside;
    }
    // A thread without a place takes one only if it is free. With a bound of 2 and both places
    // taken it ends below, and the other two serve the queue.
    if (!holds_place && !own.waiting.empty() && own.running < state->bounds.running) {
      ++own.running;
      holds_place = true;
    }
    if (holds_place && !own.waiting.empty()) {
      job = std::move(own.waiting.front());
      own.waiting.pop_front();
      continue;
    }
    if (holds_place) --own.running;
    if (own.running == 0 && own.aside == 0 && own.waiting.empty()) state->lanes.erase(caller);
    if (state->jobs == 0) state->idle.notify_all();
    return;
  }
}

bool CallerLanes::step_aside() {
  Job* current = current_job_;
  if (current == nullptr || current->aside) return false;
  State& state = *current->state;
  std::lock_guard lock(state.mutex);
  State::Lane& own = state.lanes.find(current->caller)->second;
  if (own.aside >= state.bounds.aside) return false;
  --own.running;
  ++own.aside;
  current->aside = true;
  if (!own.waiting.empty() && own.running < state.bounds.running) {
    try {
      // The new thread gets no job and goes straight for the mutex held here, so it sees the count
      // raised on the next line.
      std::thread(drive_lane, current->state, current->caller, std::function<void()>{}).detach();
      ++own.running;
    } catch (const std::system_error&) {
      // The waiting jobs start as the lane's jobs end.
    }
  }
  return true;
}

CallerLanes::CallerLanes(LaneBounds bounds) : bounds_(bounds), state_(std::make_shared<State>(bounds)) {}

CallerLanes::~CallerLanes() { join(); }

Result<Unit, std::string> CallerLanes::submit(std::string_view caller, std::function<void()> job) {
  std::unique_lock lock(state_->mutex);
  auto lane = state_->lanes.find(caller);
  if (lane == state_->lanes.end()) lane = state_->lanes.emplace(std::string(caller), State::Lane{}).first;
  State::Lane& own = lane->second;
  // Jobs start in the order they came: a job queues behind any that wait already.
  if (own.running >= bounds_.running || !own.waiting.empty()) {
    if (own.waiting.size() >= bounds_.waiting)
      return Err{"`" + std::string(caller) + "` already has " +
                 std::to_string(own.running + own.aside + own.waiting.size()) +
                 " under way, the most one caller may have"};
    own.waiting.push_back(std::move(job));
    ++state_->jobs;
    return Unit{};
  }
  try {
    std::thread(drive_lane, state_, std::string(caller), std::move(job)).detach();
  } catch (const std::system_error& e) {
    // Takes back the lane that may have been added above, so that the map holds only lanes with
    // work.
    if (own.running == 0 && own.aside == 0 && own.waiting.empty()) state_->lanes.erase(lane);
    return Err{std::string("no thread could be started: ") + e.what()};
  }
  // Counted after the thread has started, so a failed start leaves nothing to undo. The job may
  // already be running, but its end cannot be booked before this lock is released.
  ++own.running;
  ++state_->jobs;
  return Unit{};
}

void CallerLanes::join() {
  std::unique_lock lock(state_->mutex);
  // Queued jobs count too. A job must not call this, as it would wait for its own end.
  state_->idle.wait(lock, [this] { return state_->jobs == 0; });
}

}  // namespace app::general

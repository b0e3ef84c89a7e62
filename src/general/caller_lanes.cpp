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
    std::size_t running = 0;
    std::deque<std::function<void()>> waiting;
  };

  std::mutex mutex;
  std::condition_variable idle;
  std::map<std::string, Lane, std::less<>> lanes;  // only lanes with work
  std::size_t jobs = 0;                           // accepted and not yet finished
};

namespace {

void run_quietly(const std::function<void()>& job) {
  try {
    job();
  } catch (...) {
  }
}

}  // namespace

void CallerLanes::drive_lane(const std::shared_ptr<State>& state, std::string caller, std::function<void()> job) {
  for (;;) {
    run_quietly(job);
    job = nullptr;  // its captures go before the next job starts
    std::lock_guard lock(state->mutex);
    --state->jobs;
    auto lane = state->lanes.find(caller);
    if (!lane->second.waiting.empty()) {
      job = std::move(lane->second.waiting.front());
      lane->second.waiting.pop_front();
      continue;
    }
    if (--lane->second.running == 0) state->lanes.erase(lane);
    if (state->jobs == 0) state->idle.notify_all();
    return;
  }
}

CallerLanes::CallerLanes(LaneBounds bounds) : bounds_(bounds), state_(std::make_shared<State>()) {}

CallerLanes::~CallerLanes() { join(); }

Result<Unit, std::string> CallerLanes::submit(std::string_view caller, std::function<void()> job) {
  std::unique_lock lock(state_->mutex);
  auto lane = state_->lanes.find(caller);
  if (lane == state_->lanes.end()) lane = state_->lanes.emplace(std::string(caller), State::Lane{}).first;
  State::Lane& own = lane->second;
  if (own.running >= bounds_.running) {
    if (own.waiting.size() >= bounds_.waiting)
      return Err{"`" + std::string(caller) + "` already has " + std::to_string(own.running + own.waiting.size()) +
                 " under way, the most one caller may have"};
    own.waiting.push_back(std::move(job));
    ++state_->jobs;
    return Unit{};
  }
  try {
    std::thread(drive_lane, state_, std::string(caller), std::move(job)).detach();
  } catch (const std::system_error& e) {
    if (own.running == 0 && own.waiting.empty()) state_->lanes.erase(lane);
    return Err{std::string("no thread could be started: ") + e.what()};
  }
  ++own.running;
  ++state_->jobs;
  return Unit{};
}

void CallerLanes::join() {
  std::unique_lock lock(state_->mutex);
  state_->idle.wait(lock, [this] { return state_->jobs == 0; });
}

}  // namespace app::general

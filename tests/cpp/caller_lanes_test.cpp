// The order in which a lane starts its jobs: at most `running` at once, the rest in the
// order they came, and a job that steps aside lets the next one start. Each job here moves
// only when the test tells it to, so every order is forced.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "general/caller_lanes.hpp"

using app::general::CallerLanes;
using app::general::LaneBounds;

namespace {

// Jobs that start, step aside and end when the test says so, and the lane's order as they saw it.
class Script {
 public:
  enum class Move { StepAside, End };

  std::function<void()> job(const std::string& name) {
    return [this, name] {
      {
        std::unique_lock lock(mutex_);
        started_.push_back(name);
        most_running_ = std::max(most_running_, ++running_);
        changed_.notify_all();
      }
      for (;;) {
        const Move move = next_move(name);
        if (move == Move::End) break;
        const bool stepped = CallerLanes::step_aside();
        std::lock_guard lock(mutex_);
        if (stepped) --running_;
        tries_[name].push_back(stepped);
        changed_.notify_all();
      }
      std::lock_guard lock(mutex_);
      const auto& tries = tries_[name];
      if (std::find(tries.begin(), tries.end(), true) == tries.end()) --running_;
    };
  }

  void tell(const std::string& name, Move move) {
    std::lock_guard lock(mutex_);
    moves_[name].push_back(move);
    changed_.notify_all();
  }
  // Whether the job stepped aside when told to for the nth time (once it has tried).
  bool stepped_aside(const std::string& name, std::size_t nth = 0) {
    std::unique_lock lock(mutex_);
    EXPECT_TRUE(changed_.wait_for(lock, std::chrono::minutes(1), [&] { return tries_[name].size() > nth; })) << name;
    return tries_[name].size() > nth && tries_[name][nth];
  }
  bool wait_started(std::size_t n) {
    std::unique_lock lock(mutex_);
    return changed_.wait_for(lock, std::chrono::minutes(1), [&] { return started_.size() >= n; });
  }
  std::vector<std::string> started() {
    std::lock_guard lock(mutex_);
    return started_;
  }
  int most_running() {
    std::lock_guard lock(mutex_);
    return most_running_;
  }

 private:
  Move next_move(const std::string& name) {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [&] { return !moves_[name].empty(); });
    const Move move = moves_[name].front();
    moves_[name].erase(moves_[name].begin());
    return move;
  }

  std::mutex mutex_;
  std::condition_variable changed_;
  std::vector<std::string> started_;
  std::map<std::string, std::vector<Move>> moves_;
  std::map<std::string, std::vector<bool>> tries_;  // what each step_aside of a job answered
  int running_ = 0, most_running_ = 0;  // jobs started that have neither stepped aside nor ended
};

// Starts a job in the page's lane and has it step aside; true when it did.
bool start_standing_aside(CallerLanes& lanes, Script& script, const std::string& name) {
  if (!lanes.submit("page", script.job(name))) return false;
  script.tell(name, Script::Move::StepAside);
  return script.stepped_aside(name);
}

}  // namespace

TEST(CallerLanes, AJobThatStepsAsideLetsTheNextStartInTheOrderTheyCame) {
  using Move = Script::Move;
  Script script;
  CallerLanes lanes(LaneBounds{1, 2, 8});
  for (const char* name : {"a", "b", "c", "d"}) ASSERT_TRUE(lanes.submit("page", script.job(name)));
  ASSERT_TRUE(script.wait_started(1));

  script.tell("a", Move::StepAside);
  EXPECT_TRUE(script.stepped_aside("a"));
  ASSERT_TRUE(script.wait_started(2));
  script.tell("b", Move::StepAside);
  EXPECT_TRUE(script.stepped_aside("b"));
  ASSERT_TRUE(script.wait_started(3));
  // Two stand aside already, the most the lane allows: c keeps its running place.
  script.tell("c", Move::StepAside);
  EXPECT_FALSE(script.stepped_aside("c"));
  // The end of a job that stood aside frees no running place; the end of c does.
  script.tell("a", Move::End);
  script.tell("c", Move::End);
  ASSERT_TRUE(script.wait_started(4));
  script.tell("b", Move::End);
  script.tell("d", Move::End);
  lanes.join();

  EXPECT_EQ(script.started(), (std::vector<std::string>{"a", "b", "c", "d"}));
  EXPECT_EQ(script.most_running(), 1) << "never more than one job at once that had not stepped aside";
}

TEST(CallerLanes, OnlyAJobOnALaneThreadStepsAsideAndOnlyOnce) {
  EXPECT_FALSE(CallerLanes::step_aside()) << "outside any lane";
  using Move = Script::Move;
  Script script;
  CallerLanes lanes(LaneBounds{1, 4, 8});
  ASSERT_TRUE(start_standing_aside(lanes, script, "a"));
  script.tell("a", Move::StepAside);
  EXPECT_FALSE(script.stepped_aside("a", 1)) << "a job stands aside once";
  // It holds no running place: the lane's next job starts while it still waits.
  ASSERT_TRUE(lanes.submit("page", script.job("b")));
  ASSERT_TRUE(script.wait_started(2));
  script.tell("a", Move::End);
  script.tell("b", Move::End);
  lanes.join();
  EXPECT_EQ(script.most_running(), 1);
}

TEST(CallerLanes, ALaneFullOfJobsStandingAsideStillRefusesPastItsBounds) {
  using Move = Script::Move;
  Script script;
  CallerLanes lanes(LaneBounds{1, 1, 1});
  ASSERT_TRUE(start_standing_aside(lanes, script, "a"));
  ASSERT_TRUE(lanes.submit("page", script.job("b")));
  ASSERT_TRUE(script.wait_started(2));
  ASSERT_TRUE(lanes.submit("page", script.job("c")));  // waits
  const auto refused = lanes.submit("page", script.job("d"));
  ASSERT_FALSE(refused);
  EXPECT_EQ(refused.error(), "`page` already has 3 under way, the most one caller may have");
  for (const char* name : {"a", "b", "c"}) script.tell(name, Move::End);
  lanes.join();
  EXPECT_EQ(script.started(), (std::vector<std::string>{"a", "b", "c"}));
}

// Each window's asynchronous commands in a lane of their own: a window whose commands hang
// or that floods the dispatcher delays only itself, and past its lane's bounds its calls
// are refused at once.
#include <gtest/gtest.h>
#include <signal.h>

#include <atomic>
#include <condition_variable>
#include <future>
#include <mutex>

#include "command_call.hpp"
#include "invoke/command_builder.hpp"
#include "probe_machine.hpp"
#include "test_support.hpp"
#include "tool_box.hpp"

using namespace app;
using invoke::Mode;
using invoke::Outcome;

namespace {

// A gate that blocking commands wait at until the test opens it.
struct Gate {
  std::mutex mutex;
  std::condition_variable changed;
  bool open = false;
  std::size_t waiting = 0;

  void pass() {
    std::unique_lock lock(mutex);
    ++waiting;
    changed.notify_all();
    changed.wait(lock, [this] { return open; });
  }
  bool wait_for_waiting(std::size_t n) {
    std::unique_lock lock(mutex);
    return changed.wait_for(lock, std::chrono::minutes(1), [&] { return waiting >= n; });
  }
  std::size_t waiting_now() {
    std::lock_guard lock(mutex);
    return waiting;
  }
  void release() {
    std::lock_guard lock(mutex);
    open = true;
    changed.notify_all();
  }
};

// Collects the outcomes of calls made without waiting for them.
struct Answers {
  std::mutex mutex;
  std::condition_variable changed;
  std::vector<Outcome> outcomes;

  invoke::Resolver resolver() {
    return [this](Outcome o) {
      std::lock_guard lock(mutex);
      outcomes.push_back(std::move(o));
      changed.notify_all();
    };
  }
  bool wait_for_count(std::size_t n) {
    std::unique_lock lock(mutex);
    return changed.wait_for(lock, std::chrono::minutes(1), [&] { return outcomes.size() >= n; });
  }
  std::size_t count() {
    std::lock_guard lock(mutex);
    return outcomes.size();
  }
};

}  // namespace

TEST(CommandLanes, AFloodFromOneWindowIsBoundedAndNeverDelaysAnother) {
  Gate gate;
  invoke::CommandTable table;
  invoke::add_command(table, invoke::make_command<>("blocks", Mode::Async, {}, [&gate](invoke::CommandContext&) {
                        gate.pass();
                        return std::string("passed");
                      }));
  invoke::add_command(table, invoke::make_command<>("quick", Mode::Async, {},
                                                    [](invoke::CommandContext&) { return std::string("quick"); }));
  kelvra_test::CommandHarness h(std::move(table));
  const std::size_t running = invoke::kCommandLanes.running, waiting = invoke::kCommandLanes.waiting;

  Answers flood;
  for (int i = 0; i < 500; ++i)
    h.dispatcher.invoke("blocks", nlohmann::json::object(), invoke::CallerContext{"inspection"}, flood.resolver());
  ASSERT_TRUE(gate.wait_for_waiting(running));
  // Every call past the lane's bounds was refused at once, with the reason.
  ASSERT_EQ(flood.count(), 500 - running - waiting);
  for (const auto& outcome : flood.outcomes) {
    ASSERT_FALSE(outcome);
    EXPECT_EQ(outcome.error(), "command blocks refused: window `inspection` already has " +
                                   std::to_string(running + waiting) + " under way, the most one caller may have");
  }
  // Another window's command answers while the flood still waits at the gate.
  EXPECT_EQ(kelvra_test::outcome_text(h.call("quick", nlohmann::json::object(), "main")), "quick");
  EXPECT_EQ(gate.waiting_now(), running) << "the waiting calls have not started";

  gate.release();
  ASSERT_TRUE(flood.wait_for_count(500));
  std::size_t passed = 0;
  for (const auto& outcome : flood.outcomes) passed += outcome && *outcome == std::optional<std::string>("passed");
  EXPECT_EQ(passed, running + waiting);
  // Once its calls have answered, the window may call again.
  EXPECT_EQ(kelvra_test::outcome_text(h.call("blocks", nlohmann::json::object(), "inspection")), "passed");
}

TEST(CommandLanes, HungToolsNeverHoldUpAnUnrelatedCommand) {
  kelvra_test::ProbeMachine machine;
  machine.output_from("intel-t2-mbp16", "system_profiler__SPHardwareDataType__-xml");
  machine.output_from("intel-t2-mbp16", "system_profiler__SPSoftwareDataType__-xml");
  const auto pids = machine.path() / "profiles-pids";
  machine.script("profiles", "echo $$ >> '" + pids.string() + "'; exec sleep 1000\n");
  kelvra_test::CommandHarness h;

  // 25 lock checks hang in `profiles` (within their time limit, far longer than this test).
  Answers hung;
  for (int i = 0; i < 25; ++i)
    h.dispatcher.invoke("get_lock_status", nlohmann::json::object(), invoke::CallerContext{"main"}, hung.resolver());
  for (const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(1);
       kelvra_test::read_pids(pids).size() < 25 && std::chrono::steady_clock::now() < deadline;)
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  ASSERT_EQ(kelvra_test::read_pids(pids).size(), 25u) << "every lock check is inside its tool";

  // An unrelated command of the same window answers while they hang.
  const auto os = h.call("get_os_info");
  ASSERT_TRUE(os && *os);
  EXPECT_NE((*os)->find(R"("code":200)"), std::string::npos) << **os;
  EXPECT_EQ(hung.count(), 0u);

  // The hung tools end: each lock check answers its failure form.
  for (const pid_t pid : kelvra_test::read_pids(pids)) ::kill(pid, SIGKILL);
  ASSERT_TRUE(hung.wait_for_count(25));
  for (const auto& outcome : hung.outcomes) {
    ASSERT_TRUE(outcome && *outcome);
    EXPECT_NE((*outcome)->find(R"("mdmEnrollment":"unknown","depEnrollment":"unknown"},"code":200)"), std::string::npos)
        << **outcome;
  }
}

TEST(CommandLanes, ACommandWhoseToolHangsAnswersItsFailureFormAtTheTimeLimit) {
  const kelvra_test::ScopedEnv limit("KELVRA_TOOL_TIME_LIMIT_MS", "300");
  struct Case {
    std::string name, body;
  };
  const Case hangs[] = {
      {"sleeps", "exec sleep 1000"},
      {"forks a child holding its output", "sleep 1000 &\necho started"},
      {"closes its output and lives on", "exec >&-\nexec sleep 1000"},
  };
  for (const auto& c : hangs) {
    kelvra_test::ProbeMachine machine;
    machine.script("profiles", c.body + "\n");
    machine.script("system_profiler", c.body + "\n");
    kelvra_test::CommandHarness h;
    kelvra_test::LogCapture log;
    // A fact that cannot be read is "unknown"; a probe that cannot run answers its error envelope.
    EXPECT_EQ(h.reply("get_lock_status"),
              R"({"data":{"activationLock":"unknown","mdmEnrollment":"unknown","depEnrollment":"unknown"},"code":200,"resultMessage":""})")
        << c.name;
    const std::string os = h.reply("get_os_info");
    EXPECT_EQ(os.rfind(R"({"data":null,"code":500,"resultMessage":"get_os_info: IO error: `system_profiler SPSoftwareDataType -xml` did not finish within its time limit of 300 ms and was ended (at )",
                       0),
              0u)
        << c.name << ": " << os;
  }
}

/*
 * Tests the USB monitor, which a start event sets polling and a stop event ends. RecordingApp
 * collects the broadcasts and wakes waiting tests, and CountingProbe notes which threads ask for
 * snapshots. A typical test delivers start, waits for a number of broadcasts, delivers stop and
 * waits for idle before it reads final values, since the polling runs on its own thread. The last
 * two tests use the real USB command with canned machines, one of them through the command line.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <set>
#include <thread>

#include "probe_machine.hpp"
#include "general/event_handler.hpp"
#include "invoke/commands/usb_commands.hpp"
#include "shell/headless_app.hpp"

using namespace app;
using namespace kelvra_test;
using namespace std::chrono_literals;

namespace {

// Records every broadcast; can be told to fail them.
class RecordingApp final : public general::AppHandle {
 public:
  // Runs on the polling thread, so the lock guards both failing_ and events_ against the test's
  // thread. A failed broadcast returns before anything is stored and therefore does not count in
  // count() or wait_for_count().
  Result<Unit, std::string> emit_all(std::string_view event, const nlohmann::json& payload) override {
    std::lock_guard lock(mutex_);
    if (failing_) return Err{std::string("window gone")};
    events_.emplace_back(std::string(event), payload);
    changed_.notify_all();
    return Unit{};
  }
  void listen_global(std::string event, std::function<void(const nlohmann::json&)> listener) override {
    inner_.listen_global(std::move(event), std::move(listener));
  }
  bool close_window(std::string_view) override { return false; }
  bool show_window(std::string_view) override { return false; }

  // Tests look at live_threads and the log right after this call, so the listeners must have run
  // by the time it returns.
  void deliver(std::string_view event) { inner_.deliver(event, nullptr); }
  void set_failing(bool failing) {
    std::lock_guard lock(mutex_);
    failing_ = failing;
  }
  std::size_t count() {
    std::lock_guard lock(mutex_);
    return events_.size();
  }
  bool wait_for_count(std::size_t n, std::chrono::milliseconds timeout = 5s) {
    std::unique_lock lock(mutex_);
    // The condition is checked before sleeping and after each wake-up, so broadcasts that came
    // earlier count and a spurious wake-up does no harm. False means that the time ran out with
    // fewer than n stored.
    return changed_.wait_for(lock, timeout, [&] { return events_.size() >= n; });
  }
  // Returns a copy made under the lock, so a test can go through it while the polling thread adds
  // more.
  std::vector<std::pair<std::string, nlohmann::json>> events() {
    std::lock_guard lock(mutex_);
    return events_;
  }

 private:
  shell::HeadlessApp inner_;
  std::mutex mutex_;
  std::condition_variable changed_;
  bool failing_ = false;
  std::vector<std::pair<std::string, nlohmann::json>> events_;
};

// A probe that records which thread called it.
struct CountingProbe {
  // The state sits behind shared pointers because options() hands copies of them to the probe
  // function. The polling thread can then go on using it whatever happens to this object.
  std::shared_ptr<std::mutex> mutex = std::make_shared<std::mutex>();
  std::shared_ptr<std::vector<std::thread::id>> callers = std::make_shared<std::vector<std::thread::id>>();
  std::shared_ptr<std::atomic<int>> calls = std::make_shared<std::atomic<int>>(0);
  general::MonitorOptions options(std::chrono::milliseconds period) const {
    return {[m = mutex, c = callers, n = calls] {
              std::lock_guard lock(*m);
              c->push_back(std::this_thread::get_id());
              // The counter is raised before it is printed, so the first text is snapshot 1.
              return "snapshot " + std::to_string(++*n);
            },
            period};
  }
  // Gives the threads that made the calls from index first onwards; a size of 1 means that one
  // thread did all that polling. The index is limited to the list's length, so a value past the
  // end gives an empty set and not an invalid range.
  std::set<std::thread::id> distinct_callers_from(std::size_t first) const {
    std::lock_guard lock(*mutex);
    return {callers->begin() + static_cast<long>(std::min(first, callers->size())), callers->end()};
  }
};

}  // namespace

TEST(UsbMonitor, BroadcastsSnapshotsUntilStoppedAndLogsEachStep) {
  RecordingApp app;
  CountingProbe probe;
  LogCapture log;
  auto monitor = general::EventHandler::bootstrap(app, probe.options(20ms));
  app.deliver("start_usb_event");
  ASSERT_TRUE(app.wait_for_count(3));
  app.deliver("stop_usb_event");
  // Stop is a request, and the thread may still be in the middle of a step. After this wait the
  // list of broadcasts is final.
  ASSERT_TRUE(monitor->wait_until_idle(5s));
  EXPECT_FALSE(monitor->listening());
  const auto events = app.events();
  EXPECT_EQ(events[0].first, "usb_data");
  EXPECT_EQ(events[0].second, nlohmann::json("snapshot 1"));
  EXPECT_EQ(events[2].second, nlohmann::json("snapshot 3"));
  const std::string m = "INFO  app::general::event_handler] - ";
  for (const std::string line : {"app handle start_usb_event", "listening= true and start time", "loop start",
                                 "USB Result: \"snapshot 1\"", "emit usb data", "app handle stop_usb_event",
                                 "listening is null"})
    EXPECT_TRUE(log.contains(m + line + "\n")) << line;
}

TEST(UsbMonitor, SecondStartKeepsOneThread) {
  RecordingApp app;
  CountingProbe probe;
  auto monitor = general::EventHandler::bootstrap(app, probe.options(20ms));
  app.deliver("start_usb_event");
  app.deliver("start_usb_event");
  // Checked straight after the second start, when an extra thread would still be waiting out its
  // first period.
  EXPECT_EQ(monitor->live_threads(), 1);
  ASSERT_TRUE(app.wait_for_count(4));
  EXPECT_EQ(probe.distinct_callers_from(0).size(), 1u);
  app.deliver("stop_usb_event");
  ASSERT_TRUE(monitor->wait_until_idle(5s));
}

TEST(UsbMonitor, StopWithinTheFirstPeriodBroadcastsNothing) {
  RecordingApp app;
  CountingProbe probe;
  LogCapture log;
  // A period no machine load can outlast: the stop must end the wait, not the clock.
  auto monitor = general::EventHandler::bootstrap(app, probe.options(std::chrono::hours(1)));
  app.deliver("stop_usb_event");  // idle: only the log line
  EXPECT_TRUE(log.contains("] - app handle stop_usb_event\n"));
  EXPECT_EQ(monitor->live_threads(), 0);
  app.deliver("start_usb_event");
  app.deliver("stop_usb_event");
  ASSERT_TRUE(monitor->wait_until_idle(5s));
  // A polling thread waits one period before its first probe, so a stop during that wait leaves
  // even the probe uncalled.
  EXPECT_EQ(*probe.calls, 0);
  EXPECT_EQ(app.count(), 0u);
}

TEST(UsbMonitor, StopThenStartWithinOnePeriodLeavesOnePollingThread) {
  RecordingApp app;
  CountingProbe probe;
  auto monitor = general::EventHandler::bootstrap(app, probe.options(100ms));
  app.deliver("start_usb_event");
  ASSERT_TRUE(app.wait_for_count(1));
  // The events follow each other without a pause, well inside the 100 ms period. An old thread
  // that merely looked at a shared flag after its wait would find it on again and keep polling
  // beside the new one.
  for (int round = 0; round < 5; ++round) {
    app.deliver("stop_usb_event");
    app.deliver("start_usb_event");
  }
  // Broadcasts cannot outnumber probe calls, so waiting for four broadcasts more than this number
  // guarantees at least four newer calls to examine. With 1 call so far, the test waits for 5
  // broadcasts.
  const std::size_t after_restart = static_cast<std::size_t>(probe.calls->load());
  ASSERT_TRUE(app.wait_for_count(after_restart + 4));
  EXPECT_EQ(probe.distinct_callers_from(after_restart).size(), 1u);
  EXPECT_EQ(monitor->live_threads(), 1);
  app.deliver("stop_usb_event");
  ASSERT_TRUE(monitor->wait_until_idle(5s));
}

TEST(UsbMonitor, FailedBroadcastEndsTheThreadWithTheFlagOff) {
  RecordingApp app;
  CountingProbe probe;
  LogCapture log;
  auto monitor = general::EventHandler::bootstrap(app, probe.options(20ms));
  // Set before the start, so the very first broadcast fails.
  app.set_failing(true);
  app.deliver("start_usb_event");
  ASSERT_TRUE(monitor->wait_until_idle(5s));
  EXPECT_FALSE(monitor->listening());
  // One probe and no second try: the failed broadcast ended the loop.
  EXPECT_EQ(*probe.calls, 1);
  EXPECT_TRUE(log.contains("] - emit usb data failed: window gone\n"));
  // The next start polls again.
  app.set_failing(false);
  app.deliver("start_usb_event");
  // The failed broadcast was not stored, so both of these come from the second run.
  ASSERT_TRUE(app.wait_for_count(2));
  app.deliver("stop_usb_event");
  ASSERT_TRUE(monitor->wait_until_idle(5s));
}

TEST(UsbMonitor, EmptySnapshotIsNotBroadcast) {
  RecordingApp app;
  std::atomic<int> calls = 0;
  // Odd calls give an empty text and even calls give ok. Two broadcasts therefore need at least
  // four probes: empty, ok, empty, ok.
  auto monitor = general::EventHandler::bootstrap(
      app, {[&] { return ++calls % 2 == 1 ? std::string() : std::string("ok"); }, 10ms});
  app.deliver("start_usb_event");
  ASSERT_TRUE(app.wait_for_count(2));
  app.deliver("stop_usb_event");
  ASSERT_TRUE(monitor->wait_until_idle(5s));
  EXPECT_GE(calls.load(), 4);
  for (const auto& [event, payload] : app.events()) EXPECT_EQ(payload, nlohmann::json("ok"));
}

TEST(UsbMonitor, ProbeFailureIsBroadcastAsCode500AndPollingContinues) {
  ProbeMachine machine({"system_profiler"});
  machine.output("system_profiler__SPUSBDataType__-xml", "", 1);
  RecordingApp app;
  auto monitor = general::EventHandler::bootstrap(app, {invoke::commands::get_usb_info, 20ms});
  app.deliver("start_usb_event");
  // Waiting for three shows that a failed probe does not end the loop, unlike a failed broadcast.
  ASSERT_TRUE(app.wait_for_count(3));
  app.deliver("stop_usb_event");
  ASSERT_TRUE(monitor->wait_until_idle(5s));
  for (const auto& [event, payload] : app.events()) {
    ASSERT_TRUE(payload.is_string());
    // The payload is a JSON string whose content is again JSON, so the envelope has to be parsed
    // out of the text.
    const auto envelope = nlohmann::json::parse(payload.get<std::string>());
    EXPECT_EQ(envelope["code"], 500);
    EXPECT_TRUE(envelope["data"].is_null());
    EXPECT_TRUE(envelope["resultMessage"].get<std::string>().starts_with("get_usb_info: IO error: "));
  }
}

TEST(UsbMonitor, CliPrintsEachPayloadOnItsOwnLine) {
  const std::vector<std::pair<std::string, std::string>> machines = {
      {"intel-t2-mbp16", R"({"data":[{"id":"0x01","name":"Ultra Fit"}],"code":200,"resultMessage":""})"},
      {"apple-silicon-mba",
       R"({"data":[{"id":"0x011","name":"USB Receiver"},{"id":"0x012","name":"Flash Drive"}],"code":200,"resultMessage":""})"},
  };
  for (const auto& [machine, line] : machines) {
    TempDir resources;
    const auto run = run_cli({"usb", "--count", "2"}, machine_env(machine, resources.path()));
    EXPECT_EQ(run.status, 0) << run.err;
    // The canned machine does not change between polls, so a count of 2 prints the same line
    // twice. Comparing the complete output also rules out extra text around the payloads.
    EXPECT_EQ(run.out, line + "\n" + line + "\n") << machine;
  }
  TempDir resources;
  const auto broken = run_cli({"usb", "--count", "1"}, machine_env("broken-machine", resources.path()));
  // Only the start is compared, which leaves the detail of the IO error open. The failure is
  // printed as a payload like any other.
  EXPECT_TRUE(broken.out.starts_with(R"({"data":null,"code":500,"resultMessage":"get_usb_info: IO error: )")) << broken.out;
  EXPECT_EQ(run_cli({"usb", "--count", "x"}).status, 64);
}

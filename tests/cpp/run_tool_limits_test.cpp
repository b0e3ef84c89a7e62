// The runner's bounds: a tool that hangs (however it hangs) or floods its output is ended
// with its whole process group, the run fails as IoError, and one Warn line says so.
#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <fstream>
#include <future>
#include <iterator>
#include <thread>

#include "mac/utils/run_tool.hpp"
#include "mac/utils/tool_limits.hpp"
#include "tool_box.hpp"

using namespace app;
using mac::utils::run_pipeline;
using mac::utils::run_tool;
using mac::utils::run_tool_lines;
using mac::utils::ToolCommand;
using kelvra_test::ToolBox;

namespace {

// Runs `work` and waits at most a minute for it: a runner that does not bound a tool hangs
// the test no longer than that.
template <class Work>
auto bounded(Work work) {
  // launch::async forces a thread of its own. With a deferred start, wait_for would return at once
  // without running the work.
  auto done = std::async(std::launch::async, std::move(work));
  // ADD_FAILURE records the failure without returning, which a function that yields a value needs;
  // the ASSERT macros only work in void functions.
  if (done.wait_for(std::chrono::minutes(1)) != std::future_status::ready) ADD_FAILURE() << "the run was not ended";
  return done.get();
}

// Gone, or a zombie waiting for its new parent to reap it.
bool process_ended(pid_t pid) {
  // Signal 0 delivers nothing and only asks whether the pid exists. A zombie still exists, so its
  // state has to be read below.
  if (::kill(pid, 0) != 0) return true;
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
  // The program name stands in parentheses and may contain one itself, so the last one is
  // searched. In "12 (sleep) Z" it is at index 9 and the state letter at 11, two further on. Text
  // without one means the entry could not be read, which counts as ended.
  const auto close = text.rfind(')');
  return close == std::string::npos || text.substr(close + 2, 1) == "Z";
}

// Waits (a minute at most) until every pid listed in the file has ended.
bool all_ended(const std::string& pid_file) {
  const std::vector<pid_t> pids = kelvra_test::read_pids(pid_file);
  // An empty list fails, otherwise a script that never wrote its pid would pass without anything
  // being checked.
  if (pids.empty()) return false;
  // One deadline is shared by all pids, so a long list does not lengthen the wait. Waiting is
  // needed because a killed process may take a moment to disappear.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(1);
  for (const pid_t pid : pids)
    while (!process_ended(pid)) {
      if (std::chrono::steady_clock::now() > deadline) return false;
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  return true;
}

std::size_t runner_lines(const kelvra_test::LogCapture& log) {
  std::size_t n = 0;
  // The comparison adds 1 or 0. Only lines under the runner's own log name count, so other log
  // output does not disturb the totals.
  for (const auto& line : log.lines()) n += line.find("app::mac::utils::run_tool] - ") != std::string::npos;
  return n;
}

}  // namespace

TEST(RunToolLimits, EveryWayOfHangingIsEndedWithItsProcessGroup) {
  ToolBox box;
  // A short limit makes each hanging tool fail quickly instead of after its normal limit.
  const kelvra_test::ScopedEnv limit("KELVRA_TOOL_TIME_LIMIT_MS", "300");
  const std::string pids = box.file("pids");
  struct Case {
    std::string name, body;
  };
  // Each script appends the pid of what would outlive the run: $$ is the shell, and stays the pid
  // of the program that exec puts in its place, while $! is the child just started in the
  // background.
  const Case cases[] = {
      {"sleeps", "echo $$ >> " + pids + "; printf partial; exec sleep 1000"},
      // The tool ends at once, but the child it started holds its output open.
      {"forks_holder", "sleep 1000 & echo $! >> " + pids + "; echo started"},
      // The tool closes its output and lives on.
      {"closes_output", "echo $$ >> " + pids + "; exec >&-; exec sleep 1000"},
      // The tool and its child ignore TERM: only KILL ends them.
      {"ignores_term", "trap '' TERM; sleep 1000 & echo $! >> " + pids + "; echo $$ >> " + pids + "; wait"},
  };
  for (const auto& c : cases) {
    // The scripts append, so without this a row would also check the pids of the rows before it.
    std::filesystem::remove(pids);
    box.tool(c.name, c.body);
    kelvra_test::LogCapture log;
    // The argument is a marker: the error returned to the caller must show the full command line,
    // while the log line must leave it out.
    const std::string text = kelvra_test::io_error_text(bounded([&] { return run_tool({c.name, {"SECRET-ARG"}}); }));
    EXPECT_NE(text.find("`" + c.name + " SECRET-ARG` did not finish within its time limit of 300 ms and was ended"),
              std::string::npos)
        << c.name << ": " << text;
    EXPECT_TRUE(all_ended(pids)) << c.name << ": a process of the run outlived it";
    EXPECT_EQ(runner_lines(log), 1u) << c.name << ": " << log.text();
    EXPECT_TRUE(log.contains("] - `" + c.name + "` did not finish within its time limit of 300 ms: ended its process group"))
        << log.text();
    EXPECT_FALSE(log.contains("SECRET-ARG")) << "the log names the program only: " << log.text();
  }
}

TEST(RunToolLimits, PipelinesAndLineReadersHaveTheSameBounds) {
  ToolBox box;
  const kelvra_test::ScopedEnv limit("KELVRA_TOOL_TIME_LIMIT_MS", "300");
  const std::string pids = box.file("pids");
  box.tool("hangs", "echo $$ >> " + pids + "; echo ether 1; exec sleep 1000");
  // grep reads until its input closes, so it waits as long as the first stage holds the pipe. The
  // error names both stages.
  const auto pipeline = bounded([&] { return run_pipeline({"hangs", {}}, {"grep", {"ether"}}); });
  EXPECT_NE(kelvra_test::io_error_text(pipeline).find("`hangs | grep ether` did not finish within its time limit of 300 ms"),
            std::string::npos)
      << kelvra_test::io_error_text(pipeline);
  EXPECT_TRUE(all_ended(pids));

  // The same tool runs again, so the pid of the pipeline run is dropped first.
  std::filesystem::remove(pids);
  std::vector<std::string> seen;
  const auto lines = bounded([&] {
    // Returning true asks for more lines, so the reader stays on the hanging tool until the limit.
    // The line printed before that has still been handed over, once.
    return run_tool_lines({"hangs", {}}, [&seen](std::string_view line) {
      seen.emplace_back(line);
      return true;  // never finds what it looks for
    });
  });
  ASSERT_FALSE(lines);
  EXPECT_NE(lines.error().display().find("did not finish within its time limit"), std::string::npos);
  EXPECT_EQ(seen, std::vector<std::string>{"ether 1"});
  EXPECT_TRUE(all_ended(pids));
}

TEST(RunToolLimits, OutputUpToTheLimitIsReadAndBeyondItTheRunEnds) {
  ToolBox box;
  constexpr std::size_t kLimit = mac::utils::kMaxToolOutputBytes;
  const std::string pids = box.file("pids");
  // Zero bytes are turned into x, which gives an output of exactly the wanted size. The next tool
  // prints one byte more, so the pair pins the boundary: the limit itself is allowed.
  box.tool("exactly", "head -c " + std::to_string(kLimit) + " /dev/zero | tr '\\0' x");
  box.tool("one_more", "head -c " + std::to_string(kLimit + 1) + " /dev/zero | tr '\\0' x");
  // yes prints without end, so only the runner can stop it. It is the one tool here that records
  // its pid.
  box.tool("floods", "echo $$ >> " + pids + "; exec yes");
  const auto exactly = bounded([] { return run_tool({"exactly", {}}); });
  ASSERT_TRUE(exactly) << kelvra_test::io_error_text(exactly);
  EXPECT_EQ(exactly->size(), kLimit);
  for (const char* name : {"one_more", "floods"}) {
    kelvra_test::LogCapture log;
    const std::string text = kelvra_test::io_error_text(bounded([name] { return run_tool({name, {}}); }));
    // The message is cut to 200 characters so that a wrong result cannot fill the test report with
    // the tool's output.
    EXPECT_NE(text.find(std::string("`") + name + "` printed more than its output limit of 16 MiB and was ended"),
              std::string::npos)
        << name << ": " << text.substr(0, 200);
    EXPECT_EQ(runner_lines(log), 1u) << name;
  }
  EXPECT_TRUE(all_ended(pids));
}

TEST(RunToolLimits, SlowToolsHaveLongerLimitsAndTheEnvironmentCapsThemAll) {
  using std::chrono::milliseconds;
  struct Case {
    ToolCommand command;
    milliseconds time;
  };
  // The limit depends on the arguments as well as the program: system_profiler gets 30 seconds for
  // SPAirPortDataType but 20 for SPHardwareDataType, and networksetup gets 45 for joining a
  // network but the default for a power query.
  const Case cases[] = {
      {{"system_profiler", {"SPAirPortDataType", "-xml"}}, milliseconds(30'000)},
      {{"system_profiler", {"SPHardwareDataType", "-xml"}}, milliseconds(20'000)},
      {{"profiles", {"status", "-type", "enrollment"}}, milliseconds(30'000)},
      {{"networksetup", {"-setairportnetwork", "en0", "ssid", "pw"}}, milliseconds(45'000)},
      {{"networksetup", {"-getairportpower", "en0"}}, mac::utils::kDefaultToolTime},
      {{"osascript", {"-e", "x"}}, milliseconds(60'000)},
      {{"ioreg", {"-arn", "AppleSmartBattery", "-w0"}}, mac::utils::kDefaultToolTime},
  };
  // None of these values may change a limit: no value, zero, a negative number, and a number with
  // trailing text, which must not be read as 9.
  for (const std::optional<std::string>& ignored : {std::optional<std::string>(), std::optional<std::string>("0"),
                                                    std::optional<std::string>("-5"), std::optional<std::string>("9x")}) {
    const kelvra_test::ScopedEnv env("KELVRA_TOOL_TIME_LIMIT_MS", ignored);
    for (const auto& c : cases) {
      EXPECT_EQ(mac::utils::limits_for(c.command).time, c.time) << mac::utils::command_line(c.command);
      EXPECT_EQ(mac::utils::limits_for(c.command).output_bytes, mac::utils::kMaxToolOutputBytes);
    }
  }
  // The variable only lowers limits: 30,000 ms becomes 25,000, while the default stays as it is.
  const kelvra_test::ScopedEnv capped("KELVRA_TOOL_TIME_LIMIT_MS", "25000");
  EXPECT_EQ(mac::utils::limits_for(cases[0].command).time, milliseconds(25'000));
  EXPECT_EQ(mac::utils::limits_for(cases[4].command).time, mac::utils::kDefaultToolTime);
  // A pipeline runs under the longer of its stages' limits.
  EXPECT_EQ(mac::utils::limits_for(cases[4].command, cases[0].command).time, milliseconds(25'000));
}

// How fast an unrelated command answers (get_os_info from the main window) while 25 lock
// checks hang in `profiles` in the same window, and right after another window sent a
// flood of 500 calls. Tools are the sample machine's instant stand-ins; `profiles` is a
// script that never ends. Goal: under 50 ms.
//   bench_command_lanes --bin=<machine's bin folder> [--runs=N] [--running=N (a lane's running bound)]
#include <signal.h>
#include <stdlib.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <future>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "invoke/command_table.hpp"
#include "invoke/dispatcher.hpp"
#include "shell/headless_app.hpp"

namespace {

namespace fs = std::filesystem;
using namespace app;
using Clock = std::chrono::steady_clock;

// Counts answers to calls made without waiting for them.
struct Answers {
  std::mutex mutex;
  std::condition_variable changed;
  std::size_t answered = 0, refused = 0;

  invoke::Resolver resolver() {
    return [this](invoke::Outcome o) {
      std::lock_guard lock(mutex);
      ++(o ? answered : refused);
      changed.notify_all();
    };
  }
  bool wait_for_total(std::size_t n) {
    std::unique_lock lock(mutex);
    return changed.wait_for(lock, std::chrono::minutes(2), [&] { return answered + refused >= n; });
  }
};

// The answer time of one call, in ms; negative when it did not answer within a minute.
double timed_call(invoke::CommandDispatcher& dispatcher, const char* command, const char* window) {
  auto answered = std::make_shared<std::promise<void>>();
  auto done = answered->get_future();
  const auto start = Clock::now();
  dispatcher.invoke(command, nlohmann::json::object(), invoke::CallerContext{window},
                    [answered](invoke::Outcome) { answered->set_value(); });
  if (done.wait_for(std::chrono::minutes(1)) != std::future_status::ready) return -1;
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

std::vector<pid_t> read_pids(const fs::path& file) {
  std::vector<pid_t> pids;
  std::ifstream in(file);
  for (pid_t pid; in >> pid;) pids.push_back(pid);
  return pids;
}

void report(const char* what, std::vector<double> times, const std::string& extra = "") {
  std::sort(times.begin(), times.end());
  const bool lost = !times.empty() && times.front() < 0;
  std::printf("%-52s median %7.2f ms  max %7.2f ms  (%zu runs%s, goal < 50 ms)%s\n", what, times[times.size() / 2],
              times.back(), times.size(), extra.c_str(), lost ? "  SOME CALLS NEVER ANSWERED" : "");
}

}  // namespace

int main(int argc, char** argv) {
  std::string bin;
  int runs = 15;
  general::LaneBounds lanes = invoke::kCommandLanes;
  for (int i = 1; i < argc; ++i) {
    if (std::strncmp(argv[i], "--bin=", 6) == 0) bin = argv[i] + 6;
    else if (std::strncmp(argv[i], "--runs=", 7) == 0) runs = std::max(1, std::atoi(argv[i] + 7));
    else if (std::strncmp(argv[i], "--running=", 10) == 0)
      lanes.running = static_cast<std::size_t>(std::max(1, std::atoi(argv[i] + 10)));
  }
  if (bin.empty()) {
    std::fprintf(stderr, "usage: bench_command_lanes --bin=<machine's bin folder> [--runs=N]\n");
    return 64;
  }
  char pattern[] = "/tmp/kelvra-bench-lanes-XXXXXX";
  const fs::path work = mkdtemp(pattern);
  const fs::path pids = work / "profiles-pids";
  fs::create_directories(work / "hung");
  std::ofstream(work / "hung" / "profiles") << "#!/bin/sh\necho $$ >> '" << pids.string() << "'\nexec sleep 1000\n";
  fs::permissions(work / "hung" / "profiles", fs::perms::owner_all);
  setenv("PATH", ((work / "hung").string() + ":" + bin + ":/usr/bin:/bin").c_str(), 1);
  setenv("KELVRA_TOOL_DIR", bin.c_str(), 1);

  shell::HeadlessApp app;
  general::ServerShutdownSlot slot;
  invoke::CommandDispatcher dispatcher(invoke::build_command_table(), invoke::CommandEnv{app, slot}, lanes);
  timed_call(dispatcher, "get_os_info", "main");  // warm-up

  // 25 lock checks of the main window hang in `profiles`.
  Answers hung;
  for (int i = 0; i < 25; ++i)
    dispatcher.invoke("get_lock_status", nlohmann::json::object(), invoke::CallerContext{"main"}, hung.resolver());
  for (const auto deadline = Clock::now() + std::chrono::minutes(1);
       read_pids(pids).size() < 25 && Clock::now() < deadline;)
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  std::vector<double> times;
  for (int i = 0; i < runs; ++i) times.push_back(timed_call(dispatcher, "get_os_info", "main"));
  report("get_os_info while 25 tools hang (same window)", times);
  for (const pid_t pid : read_pids(pids)) ::kill(pid, SIGKILL);
  hung.wait_for_total(25);

  // Another window floods the dispatcher with 500 calls at once.
  times.clear();
  std::size_t refused = 0;
  for (int i = 0; i < runs; ++i) {
    Answers flood;
    for (int j = 0; j < 500; ++j)
      dispatcher.invoke("get_cpu_info", nlohmann::json::object(), invoke::CallerContext{"inspection"}, flood.resolver());
    times.push_back(timed_call(dispatcher, "get_os_info", "main"));
    flood.wait_for_total(500);
    refused = flood.refused;
  }
  report("get_os_info during a flood of 500 calls (other window)", times,
         ", " + std::to_string(refused) + " of 500 refused");
  dispatcher.join();
  fs::remove_all(work);
  return 0;
}

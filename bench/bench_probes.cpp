// The nine machine-probe commands issued at once through the dispatcher on a sample
// machine (instant recorded tools), and where their time goes: starting tools versus
// reading and mapping the recorded documents.
//   bench_probes [--machine=<name>] [benchmark flags]
#include <benchmark/benchmark.h>

#include <atomic>
#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <mutex>
#include <sstream>

#include "bridge/graphics_card_bridge.hpp"
#include "bridge/monitor_info_bridge.hpp"
#include "invoke/command_table.hpp"
#include "mac/services/cpu/sysctl_parser.hpp"
#include "mac/services/disk/disk_models.hpp"
#include "mac/services/graphics/graphics_info_service.hpp"
#include "mac/utils/plist_utils.hpp"
#include "mac/utils/run_tool.hpp"
#include "shell/headless_app.hpp"

namespace {

namespace fs = std::filesystem;
using namespace app;

constexpr const char* kCommands[] = {"get_device_info",   "get_os_info",      "get_cpu_info",
                                     "get_memory_info",   "get_disk_info",    "get_graphics_card",
                                     "get_monitor_info",  "get_battery_info", "get_battery_is_charging"};

std::string g_machine = "intel-t2-mbp16";
// The folder of machines: the sample machines (script stand-ins), or copies made by
// scripts/instant-machines.sh (compiled stand-ins).
fs::path g_machines_dir = fs::path(__FILE__).parent_path().parent_path() / "samples" / "machines";

fs::path machine_dir() { return g_machines_dir / g_machine; }

std::string read_file(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// Puts the machine's tools first on PATH and as the bundled-tool folder.
void present_machine() {
  const std::string bin = (machine_dir() / "bin").string();
  const char* path = std::getenv("PATH");
  setenv("PATH", (bin + ":" + (path ? path : "/usr/bin:/bin")).c_str(), 1);
  setenv("KELVRA_TOOL_DIR", bin.c_str(), 1);
}

void BM_NineProbesAtOnce(benchmark::State& state) {
  shell::HeadlessApp shell;
  general::ServerShutdownSlot slot;
  invoke::CommandDispatcher dispatcher(invoke::build_command_table(), invoke::CommandEnv{shell, slot});
  std::size_t failures = 0;
  for (auto _ : state) {
    std::mutex mutex;
    std::condition_variable done;
    std::size_t answered = 0;
    for (const char* command : kCommands) {
      dispatcher.invoke(command, nlohmann::json::object(), invoke::CallerContext{"main"}, [&](invoke::Outcome outcome) {
        std::lock_guard lock(mutex);
        if (!outcome || !outcome->has_value()) ++failures;
        ++answered;
        done.notify_one();
      });
    }
    std::unique_lock lock(mutex);
    done.wait(lock, [&] { return answered == std::size(kCommands); });
  }
  if (failures) state.SkipWithError("a command was rejected");
}
BENCHMARK(BM_NineProbesAtOnce)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

// One recorded tool (the machine's stand-in): the cost every probe pays per tool.
void BM_ToolStart(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(mac::utils::run_tool({"sysctl", {"machdep.cpu"}}));
}
BENCHMARK(BM_ToolStart)->Unit(benchmark::kMillisecond)->UseRealTime();

// A bare process start (no script behind it): the floor of BM_ToolStart.
void BM_BareProcessStart(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(mac::utils::run_tool({"true", {}}));
}
BENCHMARK(BM_BareProcessStart)->Unit(benchmark::kMillisecond)->UseRealTime();

// Reading and mapping without any tool: the documents of one machine's nine commands.
void BM_ParseAndMapDocuments(benchmark::State& state) {
  const fs::path outputs = machine_dir() / "outputs";
  const std::string displays = read_file(outputs / "system_profiler__SPDisplaysDataType__-xml");
  const std::string storage = read_file(outputs / "system_profiler__SPStorageDataType__-xml");
  const std::string sysctl = read_file(outputs / "sysctl__machdep.cpu");
  for (auto _ : state) {
    auto items = mac::utils::parse_plist<std::vector<mac::utils::XMLModel<mac::services::graphics::GraphicsInfoItemModel>>>(displays);
    if (items && !items->empty()) {
      mac::services::graphics::compute_displays(items->front().items);
      benchmark::DoNotOptimize(bridge::monitor_info_bridge::to_monitor_info(items->front().items));
    }
    benchmark::DoNotOptimize(
        mac::utils::parse_plist<std::vector<mac::utils::XMLModel<mac::services::disk::DiskInfoStorageModel>>>(storage));
    benchmark::DoNotOptimize(mac::services::cpu::cpu_model_from_sysctl(mac::services::cpu::parse_sysctl(sysctl)));
  }
}
BENCHMARK(BM_ParseAndMapDocuments)->Unit(benchmark::kMicrosecond);

// How many tools the nine commands start on this machine.
std::size_t count_tool_starts() {
  const fs::path log = fs::temp_directory_path() / ("kelvra-bench-calls-" + std::to_string(getpid()));
  fs::remove(log);
  setenv("KELVRA_TOOL_CALL_LOG", log.c_str(), 1);
  {
    shell::HeadlessApp shell;
    general::ServerShutdownSlot slot;
    invoke::CommandDispatcher dispatcher(invoke::build_command_table(), invoke::CommandEnv{shell, slot});
    for (const char* command : kCommands)
      dispatcher.invoke(command, nlohmann::json::object(), invoke::CallerContext{"main"}, [](invoke::Outcome) {});
    dispatcher.join();
  }
  unsetenv("KELVRA_TOOL_CALL_LOG");
  std::ifstream in(log);
  std::size_t lines = 0;
  for (std::string line; std::getline(in, line);) ++lines;
  fs::remove(log);
  return lines;
}

}  // namespace

int main(int argc, char** argv) {
  for (int i = 1; i < argc; ++i)
    if (std::strncmp(argv[i], "--machine=", 10) == 0) g_machine = argv[i] + 10;
    else if (std::strncmp(argv[i], "--machines-dir=", 15) == 0) g_machines_dir = argv[i] + 15;
  present_machine();
  std::cout << "machine " << g_machine << " (" << g_machines_dir.string() << "): the nine commands start "
            << count_tool_starts() << " tools\n";
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}

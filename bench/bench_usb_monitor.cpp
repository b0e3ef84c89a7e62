// The USB monitor while it polls: CPU time of the process (the monitor's thread is the
// only one at work) over a fixed run, and the period between two broadcasts.
//   PATH=<machine>/bin:$PATH bench_usb_monitor [--seconds=30] [benchmark flags]
// The machine's system_profiler should answer at once (a recorded output).
#include <benchmark/benchmark.h>
#include <spdlog/sinks/basic_file_sink.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <mutex>
#include <string>
#include <vector>

#include "general/event_handler.hpp"
#include "general/log.hpp"
#include "invoke/commands/usb_commands.hpp"
#include "shell/headless_app.hpp"

namespace {

// Runs the USB monitor for a set time and reports the CPU share of the process and the gaps
// between its broadcasts. An observer on the headless app stamps each usb_data event, while the
// benchmark thread sends the start event, sleeps, reads the clocks and sends the stop event. The
// stamps are shared between the observer and the benchmark, so a mutex guards them. main takes the
// run length out of the arguments before the library sees the rest.
double run_seconds = 30;

// Adds user and system time over all threads of this process. RUSAGE_SELF leaves out child
// processes, so the CPU time of a started tool is not counted.
double process_cpu_seconds() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6; };
  return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

void BM_UsbMonitorPolling(benchmark::State& state) {
  using Clock = std::chrono::steady_clock;
  // The station writes every monitor line to its log file.
  app::log::install({std::make_shared<spdlog::sinks::basic_file_sink_mt>("/dev/null")}, app::log::Level::Info);
  for (auto _ : state) {
    // The mutex and the stamps come before the app and the monitor because the observer refers to
    // them; destruction runs in reverse, so they go last.
    std::mutex mutex;
    std::vector<Clock::time_point> broadcasts;
    app::shell::HeadlessApp app;
    app.set_observer([&](std::string_view event, const nlohmann::json&) {
      if (event != "usb_data") return;
      std::lock_guard lock(mutex);
      broadcasts.push_back(Clock::now());
    });
    auto monitor = app::general::EventHandler::bootstrap(app, {app::invoke::commands::get_usb_info});
    // Read after bootstrap, so setting up the monitor is not charged to the polling.
    const double cpu_before = process_cpu_seconds();
    const auto start = Clock::now();
    app.deliver("start_usb_event", nullptr);
    std::this_thread::sleep_for(std::chrono::duration<double>(run_seconds));
    const double cpu_used = process_cpu_seconds() - cpu_before;
    const double wall = std::chrono::duration<double>(Clock::now() - start).count();
    app.deliver("stop_usb_event", nullptr);
    // The wait is bounded, so the lock is still taken before the stamps are read.
    monitor->wait_until_idle(std::chrono::seconds(10));

    std::lock_guard lock(mutex);
    std::vector<double> periods;
    // Each period needs two neighbouring stamps: broadcasts at 0, 2 and 5 s give periods of 2 and
    // 3 s, with a mean of 2.5 s.
    for (std::size_t i = 1; i < broadcasts.size(); ++i)
      periods.push_back(std::chrono::duration<double>(broadcasts[i] - broadcasts[i - 1]).count());
    if (periods.empty()) {
      state.SkipWithError("fewer than two broadcasts: is the machine's system_profiler on PATH?");
      // SkipWithError does not leave the loop by itself; without the break, min_element would
      // return the end of an empty vector and be dereferenced.
      break;
    }
    // Relative to one core: 0.6 s of CPU time in a 30 s run is 2 percent.
    state.counters["cpu_percent"] = 100.0 * cpu_used / wall;
    state.counters["broadcasts"] = static_cast<double>(broadcasts.size());
    state.counters["period_min_s"] = *std::min_element(periods.begin(), periods.end());
    state.counters["period_max_s"] = *std::max_element(periods.begin(), periods.end());
    double sum = 0;
    for (double p : periods) sum += p;
    state.counters["period_mean_s"] = sum / static_cast<double>(periods.size());
  }
  app::log::uninstall();
}
// One iteration already lasts the whole run, so the count is fixed to keep the library from
// repeating it.
BENCHMARK(BM_UsbMonitorPolling)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  std::vector<char*> rest;
  for (int i = 0; i < argc; ++i) {
    // std::stod throws when the text after the equals sign does not start with a number.
    if (std::strncmp(argv[i], "--seconds=", 10) == 0) run_seconds = std::stod(argv[i] + 10);
    else rest.push_back(argv[i]);
  }
  int count = static_cast<int>(rest.size());
  benchmark::Initialize(&count, rest.data());
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}

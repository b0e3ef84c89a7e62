// Probe timing: the profiler's own times read from its document, and one Info line per
// fact command with its duration and those times.
#include <gtest/gtest.h>

#include <algorithm>
#include <regex>

#include "mac/utils/probe_timing.hpp"
#include "mac/utils/profiler_times.hpp"
#include "test_support.hpp"

using app::mac::utils::ProbeTimingScope;
using app::mac::utils::read_profiler_times;
using app::mac::utils::start_probe_part;

TEST(ProfilerTimes, ReadsTheFirstValueOfEachKey) {
  const auto both = read_profiler_times(
      "SPTest", "<dict><key>_SPCompletionInterval</key>\n\t\t<real>0.0412</real>\n<key>_SPResponseTime</key>"
                "<integer>2</integer><key>_SPCompletionInterval</key><real>9</real></dict>");
  EXPECT_EQ(both.data_type, "SPTest");
  EXPECT_EQ(both.completion_interval, 0.0412);
  EXPECT_EQ(both.response_time, 2.0);

  for (const char* document : {"", "<key>_SPCompletionInterval</key>", "<key>_SPCompletionInterval</key><real>0.1",
                               "<key>_SPCompletionInterval</key><string>0.1</string>",
                               "<key>_SPCompletionInterval</key><real>0.1s</real>",
                               "<key>_SPCompletionInterval</key><key>x</key><real>0.1</real>"}) {
    const auto none = read_profiler_times("SPTest", document);
    EXPECT_FALSE(none.completion_interval) << document;
    EXPECT_FALSE(none.response_time) << document;
  }
}

TEST(ProbeTiming, PartsOnTheirOwnThreadsCountForTheProbeThatStartedThem) {
  const auto record = [](const char* data_type) { ProbeTimingScope::record({data_type, 0.5, std::nullopt}); };
  {
    // Started outside any probe: recorded nowhere, and no scope leaks into the next probe.
    auto stray = start_probe_part([&] { record("SPStray"); });
    stray.get();
  }
  const ProbeTimingScope probe;
  auto part = start_probe_part([&] {
    record("SPPart");
    return 7;
  });
  record("SPOwn");
  EXPECT_EQ(part.get(), 7);
  std::vector<std::string> types;
  for (const auto& run : probe.profiler_runs()) types.push_back(run.data_type);
  std::sort(types.begin(), types.end());
  EXPECT_EQ(types, (std::vector<std::string>{"SPOwn", "SPPart"}));
  EXPECT_NE(probe.summary("probe").find("SPPart: _SPCompletionInterval 0.5 s"), std::string::npos);
}

TEST(ProbeTiming, OneLinePerFactCommandWithTheProfilersTimes) {
  struct Case {
    std::string machine, command, line;
  };
  const std::string ms = R"( [0-9]+\.[0-9] ms)";
  const Case cases[] = {
      // Two profiler runs (hardware, then graphics on Apple silicon).
      {"apple-silicon-mba", "get_cpu_info",
       "get_cpu_info:" + ms +
           R"( \(SPHardwareDataType: _SPCompletionInterval 0\.0412 s, _SPResponseTime 0\.1273 s; SPDisplaysDataType: [^)]+\))"},
      // No profiler: the duration alone.
      {"intel-t2-mbp16", "get_mac_address", "get_mac_address:" + ms},
      // A failing command is timed too.
      {"broken-machine", "get_os_info", "get_os_info:" + ms},
      // The volume profile is read beside the NVMe one: either may come first.
      {"intel-t2-mbp16", "get_disk_info",
       "get_disk_info:" + ms + R"( \((SPNVMeDataType: [^;)]+; SPStorageDataType|SPStorageDataType: [^;)]+; SPNVMeDataType): [^;)]+\))"},
      {"intel-t2-mbp16", "get_lock_status",
       "get_lock_status:" + ms + R"( \(SPHardwareDataType: _SPCompletionInterval 0\.0412 s, _SPResponseTime 0\.1273 s\))"},
  };
  for (const auto& c : cases) {
    kelvra_test::TempDir resources;
    const auto run = kelvra_test::run_cli({"invoke", c.command}, kelvra_test::machine_env(c.machine, resources.path()));
    ASSERT_EQ(run.status, 0) << run.err;
    const std::regex line(R"((^|\n)\[[^\]]+ INFO  app::invoke::commands\] - )" + c.line + "\n");
    EXPECT_TRUE(std::regex_search(run.err, line)) << c.machine << " " << c.command << "\n" << run.err;
    // Exactly one timing line for the command.
    const std::regex any(R"(app::invoke::commands\] - )" + c.command + R"(: [0-9.]+ ms)");
    EXPECT_EQ(std::distance(std::sregex_iterator(run.err.begin(), run.err.end(), any), std::sregex_iterator()), 1);
  }
  // Commands that are not fact probes are not timed.
  kelvra_test::TempDir resources;
  const auto run = kelvra_test::run_cli({"invoke", "create_administrator"},
                                        kelvra_test::machine_env("intel-t2-mbp16", resources.path()));
  EXPECT_EQ(run.err.find(" ms"), std::string::npos) << run.err;
}

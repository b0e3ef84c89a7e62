// The log lines of the probe commands on a sample machine: module paths, the bridges'
// service-result lines (with their three spellings) and the success lines.
#include <gtest/gtest.h>

#include "test_support.hpp"

namespace {

// One row is one run of a command on one sample machine. Each text is looked up in the captured
// log on its own, so a row does not pin the order of its texts, nor how often they occur.
struct LogCase {
  std::string machine, command;
  // A text may span lines. A plain \n must match a real line break, as in the indented model
  // dumps, while \\n must match a backslash followed by the letter n, as in the escaped sysctl
  // output.
  std::vector<std::string> expected;
  // These texts must appear nowhere in the log; an empty list checks nothing. The get_cpu_info row
  // uses it to show that the Intel machine's graphics profile is not read.
  std::vector<std::string> absent;
};

}  // namespace

TEST(ProbeLogLines, ModulesAndServiceResults) {
  // The bridge texts are not uniform and must be matched as they stand: "service result: Ok(",
  // "service result [" without a colon for disks, and "battery_info bridge". In the get_disk_info
  // row the last two literals have no comma between them and join into one text, so disk_type has
  // to follow name directly. A comma there would split it into two independent searches.
  const LogCase cases[] = {
      {"intel-t2-mbp16", "get_device_info",
       {"INFO  app::mac::services::hardware] - SPHardwareDataType: <?xml",
        "INFO  app::bridge::device_info_bridge] - service result: Ok(\n    HardwareInfoModel {\n        machine_name: Some(\n",
        "INFO  app::invoke::commands] - get_device_info: response success"},
       {}},
      {"intel-t2-mbp16", "get_cpu_info",
       // The tool's output is one line in the log: its line feeds are escaped.
       {"INFO  app::mac::services::cpu] - sysctl machdep.cpu: machdep.cpu.max_basic: 22\\nmachdep.cpu.max_ext: 2147483656\\n",
        "INFO  app::bridge::cpu_info_bridge] - service result: Ok(\n    CPUInfoServiceModel {\n        core_count: Some(\n            8,\n"},
       {"SPDisplaysDataType"}},
      {"apple-silicon-mba", "get_memory_info",
       {"INFO  app::mac::services::memory] - SPMemoryDataType: ", "INFO  app::bridge::memory_info_bridge] - service result: Ok(\n    [\n"},
       {}},
      {"intel-t2-mbp16", "get_os_info", {"INFO  app::bridge::os_info_bridge] - service result: Ok(\n    OSInfoModel {"}, {}},
      {"intel-t2-mbp16", "get_disk_info",
       {"INFO  app::mac::services::disk] - SPNVMeDataType: ", "INFO  app::mac::services::disk] - SPStorageDataType: ",
        "INFO  app::mac::services::disk] - Power On Hours: Power On Hours:                     873\n",
        "INFO  app::bridge::disk_info_bridge] - service result [\n    DiskInfoModel {\n        name: \"APPLE SSD AP1024N\",\n"
        "        disk_type: SSD,\n"},
       {}},
      {"old-intel-mbp", "get_disk_info", {"ERROR app::mac::services::disk] - SPNVMeDataType error: CustomError(\"info is empty\")\n"},
       {"Power On Hours: "}},
      {"apple-silicon-mba", "get_monitor_info",
       {"INFO  app::mac::services::graphics] - edid: width: 29, height: 18, size: 13.437833, ntsc: 77, srgb: 108\n",
        "INFO  app::bridge::monitor_info_bridge] - service result: Ok(\n"},
       {}},
      {"apple-silicon-mba", "get_graphics_card", {"INFO  app::bridge::graphics_card_bridge] - service result: Ok(\n"}, {}},
      {"intel-t2-mbp16", "get_battery_info",
       {"INFO  app::mac::services::battery_info] - AppleSmartBattery: <?xml",
        "INFO  app::mac::services::battery_info] - SPPowerDataType: ",
        "INFO  app::bridge::battery_info_bridge] - battery_info bridge BatteryInfoServiceModel {\n",
        "    loss: Some(\n        16.31,\n    ),\n"},
       {}},
      {"intel-t2-mbp16", "get_battery_is_charging", {"AppleSmartBattery: "}, {"response success", "battery_info bridge"}},
      {"broken-machine", "get_os_info",
       {"INFO  app::mac::utils::plist_utils] - Plist error: size is 0",
        "ERROR app::general::res_error] - get_os_info: Custom error: error: Plist error: size is 0"},
       {"response success"}},
      {"intel-t2-mbp16", "get_supported_features",
       {"INFO  app::mac::services::supported] - Touch Bar Info: ", "INFO  app::mac::services::supported] - SPI: <?xml",
        "INFO  app::bridge::supported_bridge] - service result: SupportedModel {\n    monitor: true,\n",
        "INFO  app::invoke::commands] - get_supported_features: response success"},
       {}},
      {"broken-machine", "get_supported_features",
       {"INFO  app::mac::services::supported] - Camera: ", "get_supported_features: response success"},
       {"] - Audio: "}},
      {"apple-silicon-mba", "auto_inspection",
       {"INFO  app::bridge::auto_inspection_bridge] - service result: AutoInspectionServiceModel {\n",
        "INFO  app::invoke::commands] - auto_inspection: response success"},
       {}},
  };
  for (const auto& c : cases) {
    // Each row gets its own resources folder, so files written by one command cannot change what
    // the next one logs.
    kelvra_test::TempDir resources;
    const auto run = kelvra_test::run_cli({"invoke", c.command}, kelvra_test::machine_env(c.machine, resources.path()));
    // The broken-machine rows must end with status 0 too: a failed probe shows in the log, not in
    // the exit status. A mismatch here stops the whole test, while the searches below report and
    // go on.
    ASSERT_EQ(run.status, 0) << c.command;
    for (const auto& line : c.expected)
      EXPECT_NE(run.err.find(line), std::string::npos) << c.machine << " " << c.command << ": " << line << "\n" << run.err;
    for (const auto& text : c.absent)
      EXPECT_EQ(run.err.find(text), std::string::npos) << c.machine << " " << c.command << ": " << text;
  }
}

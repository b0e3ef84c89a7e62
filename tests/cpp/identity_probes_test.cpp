/*
 * Tests the probes that identify the CPU, hardware, operating system and memory, and the bridges
 * that turn their models into replies. Parsers and bridges are first fed text or models directly;
 * the service tests then run against recorded tools on a ProbeMachine. The CPU reply joins three
 * sources, sysctl, the hardware profile and, for Apple brands, the display profile, and the tests
 * fix which of them may fail without losing the reply. Error texts are compared literally, since
 * each probe has its own.
 */
#include <gtest/gtest.h>

#include "bridge/cpu_info_bridge.hpp"
#include "bridge/memory_info_bridge.hpp"
#include "mac/services/cpu/sysctl_parser.hpp"
#include "mac/services/hardware/hardware_info_service.hpp"
#include "mac/services/memory/memory_info_service.hpp"
#include "mac/services/os/os_info_service.hpp"
#include "probe_machine.hpp"

using namespace app;
using mac::services::cpu::CPUInfoServiceModel;
using mac::services::hardware::HardwareInfoModel;
using mac::services::memory::MemoryInfoModel;

namespace {
// For any other error kind get_if gives null, and the debug text is returned so that a failed
// comparison shows what came instead.
std::string custom_message(const general::VornError& e) {
  const auto* custom = std::get_if<general::CustomError>(&e.kind());
  return custom ? custom->message : "not a CustomError: " + e.debug();
}
}  // namespace

TEST(Sysctl, KeyValueSplitAndTyping) {
  // Each line covers one parsing rule: a missing separator, several separators, a colon without a
  // space, an empty value and a repeated key.
  const auto values = mac::services::cpu::parse_sysctl(
      "machdep.cpu.core_count: 8\n"
      "no separator here\n"
      "machdep.cpu.brand_string: Intel(R) Core(TM) i9 CPU @ 2.30GHz\n"
      "a: first: second: third\n"
      "b: x:y  !@# \n"
      "c: \n"
      "machdep.cpu.thread_count: 4\n"
      "machdep.cpu.thread_count: 16");
  using V = mac::services::cpu::SysctlValue;
  // Whole numbers become integers and the rest stays text, so the kind of the value matters here
  // as well as its content.
  EXPECT_EQ(values.at("machdep.cpu.core_count"), V(8));
  EXPECT_EQ(values.at("machdep.cpu.brand_string"), V(std::string("Intel(R) Core(TM) i9 CPU @ 2.30GHz")));
  // Lines are split at every colon followed by a space and the second piece is the value, so
  // "second" and "third" are lost. In "x:y" no space follows the colon, so it stays whole,
  // trailing space included.
  EXPECT_EQ(values.at("a"), V(std::string("first")));
  EXPECT_EQ(values.at("b"), V(std::string("x:y  !@# ")));
  EXPECT_EQ(values.at("c"), V(std::string("")));
  // The later of two lines with the same key wins: 16 replaces 4.
  EXPECT_EQ(values.at("machdep.cpu.thread_count"), V(16));
  EXPECT_EQ(values.count("no separator here"), 0u);

  const auto model = mac::services::cpu::cpu_model_from_sysctl(values);
  ASSERT_TRUE(model);
  EXPECT_EQ(model->core_count, 8);
  EXPECT_EQ(model->thread_count, 16);
}

TEST(Sysctl, WrongKindsFailWithTheProbesText) {
  // Each output gives a field the wrong kind: text for a count, a number for the brand, and a
  // count one past the 32-bit maximum.
  for (const char* output : {"machdep.cpu.core_count: 8 cores", "machdep.cpu.brand_string: 123",
                             "machdep.cpu.thread_count: 2147483648"}) {
    const auto model = mac::services::cpu::cpu_model_from_sysctl(mac::services::cpu::parse_sysctl(output));
    ASSERT_FALSE(model) << output;
    EXPECT_EQ(custom_message(model.error()), "解析失败");
  }
  // Absent keys are no error; they leave the fields unset, unlike keys with a value of the wrong
  // kind.
  const auto empty = mac::services::cpu::cpu_model_from_sysctl(mac::services::cpu::parse_sysctl(""));
  ASSERT_TRUE(empty);
  EXPECT_FALSE(empty->core_count || empty->brand || empty->thread_count);
}

TEST(CpuBridge, NameAndClock) {
  CPUInfoServiceModel cpu;
  cpu.core_count = 4;
  HardwareInfoModel intel;
  intel.cpu_type = "X";
  intel.current_processor_speed = "2.6 GHz";
  // The clock text is appended to the name after "@", while speed holds the number without its
  // unit. The logical cores come from core_count, and the missing thread count becomes 0.
  auto out = bridge::cpu_info_bridge::to_cpu_info(cpu, intel, 0);
  EXPECT_EQ(out.name, "X @ 2.6 GHz");
  EXPECT_EQ(out.speed, "2.6");
  EXPECT_EQ(out.logic_cores, 4);
  EXPECT_EQ(out.thread_count, 0);

  intel.current_processor_speed = "3 GHz";
  out = bridge::cpu_info_bridge::to_cpu_info(cpu, intel, 0);
  EXPECT_EQ(out.name, "X @ 3 GHz GHz");
  EXPECT_EQ(out.speed, "3 GHz");

  // A chip type takes precedence over the CPU type, and without a clock nothing is appended to the
  // name.
  HardwareInfoModel apple;
  apple.chip_type = "Y";
  apple.cpu_type = "ignored";
  out = bridge::cpu_info_bridge::to_cpu_info(cpu, apple, 8);
  EXPECT_EQ(out.name, "Y");
  EXPECT_EQ(out.speed, "");
  EXPECT_EQ(out.gpu_cores, 8);
  EXPECT_EQ(bridge::cpu_info_bridge::to_cpu_info(cpu, HardwareInfoModel{}, 0).name, "");
}

TEST(CpuBridge, GraphicsCoresOnlyForAppleBrands) {
  const std::string hardware = kelvra_test::profiler_document("<dict><key>chip_type</key><string>Apple M1</string></dict>");
  // The core count is recorded as text, so the cases can also try one that is not a plain number.
  const auto displays = [](const std::string& cores) {
    return kelvra_test::profiler_document("<dict><key>sppci_cores</key><string>" + cores + "</string></dict>");
  };
  struct Case {
    std::string brand, cores;
    std::int32_t expected;
    bool profiler_run;
  };
  // The brand test ignores case, so "APPLE M2" does run the display probe, but "8 cores" is not a
  // whole number and counts as 0. For Intel the recorded 8 must not be used.
  const Case cases[] = {{"Apple M1", "8", 8, true},
                        {"APPLE M2", "8 cores", 0, true},
                        {"Intel(R) Core(TM) i7", "8", 0, false}};
  for (const auto& c : cases) {
    kelvra_test::ProbeMachine machine;
    kelvra_test::TempDir calls;
    // Points the tools' call log into this case's own folder, so that each case reads just its own
    // calls.
    kelvra_test::ScopedEnv call_log("KELVRA_TOOL_CALL_LOG", (calls.path() / "calls").string());
    machine.output("sysctl__machdep.cpu", "machdep.cpu.brand_string: " + c.brand + "\nmachdep.cpu.core_count: 8")
        .profiler("SPHardwareDataType", hardware)
        .profiler("SPDisplaysDataType", displays(c.cores));
    const auto out = bridge::cpu_info_bridge::CPUInfoBridge::get_cpu_info();
    ASSERT_TRUE(out) << out.error().debug();
    EXPECT_EQ(out->gpu_cores, c.expected) << c.brand;
    // A count of 0 can mean an unreadable text or a probe that was not run; the call log tells the
    // two apart.
    EXPECT_EQ(kelvra_test::read_file(calls.path() / "calls").find("SPDisplaysDataType") != std::string::npos,
              c.profiler_run)
        << c.brand;
  }
}

TEST(CpuBridge, FailsWithTheHardwareProbeButNotTheGraphicsProbe) {
  kelvra_test::ProbeMachine machine;
  // The display probe ends with status 1 here, which costs the reply its graphics core count and
  // nothing else.
  machine.output("sysctl__machdep.cpu", "machdep.cpu.brand_string: Apple M1")
      .profiler("SPHardwareDataType", kelvra_test::profiler_document("<dict><key>chip_type</key><string>Apple M1</string></dict>"))
      .output("system_profiler__SPDisplaysDataType__-xml", "", 1);
  auto out = bridge::cpu_info_bridge::CPUInfoBridge::get_cpu_info();
  ASSERT_TRUE(out);
  EXPECT_EQ(out->gpu_cores, 0);

  // sysctl still answers, so this failure comes from the hardware profile: with no item there, the
  // whole reply is an error.
  machine.profiler("SPHardwareDataType", kelvra_test::profiler_document(""));
  out = bridge::cpu_info_bridge::CPUInfoBridge::get_cpu_info();
  ASSERT_FALSE(out);
  EXPECT_EQ(custom_message(out.error()), "No data found");
}

TEST(IdentityProbes, EmptyDocumentsGiveEachProbesText) {
  kelvra_test::ProbeMachine machine;
  // One machine serves all three probes, since each data type has its own recording.
  machine.profiler("SPHardwareDataType", kelvra_test::empty_profiler_document())
      .profiler("SPSoftwareDataType", kelvra_test::empty_profiler_document())
      .profiler("SPMemoryDataType", kelvra_test::empty_profiler_document());
  EXPECT_EQ(custom_message(mac::services::hardware::HardwareInfoService::get_hardware_info().error()), "No data found");
  EXPECT_EQ(custom_message(mac::services::os::OSInfoService::get_os_info().error()), "info is empty");
  EXPECT_EQ(custom_message(mac::services::memory::MemoryInfoService::get_memory_info().error()), "items is empty");

  // The element now exists but lists no items. The operating system probe reports this with a
  // different text, whereas the memory probe succeeds with an empty list.
  machine.profiler("SPSoftwareDataType", kelvra_test::profiler_document(""))
      .profiler("SPMemoryDataType", kelvra_test::profiler_document(""));
  EXPECT_EQ(custom_message(mac::services::os::OSInfoService::get_os_info().error()), "item is empty");
  const auto memory = mac::services::memory::MemoryInfoService::get_memory_info();
  ASSERT_TRUE(memory);
  EXPECT_TRUE(memory->empty());
}

TEST(Memory, FlattensOneLevelAndReadsDigitRuns) {
  MemoryInfoModel inner;
  inner.name = "inner";
  MemoryInfoModel slot_a;
  slot_a.name = "BANK 0";
  slot_a.dimm_size = "8 GB";
  slot_a.dimm_speed = "2133 MHz";
  // Were flattening recursive, this inner item would surface as an entry of its own and the result
  // would have four entries instead of three.
  slot_a.items = std::vector<MemoryInfoModel>{inner};  // a second level stays inside its slot
  MemoryInfoModel slot_b;
  slot_b.name = "BANK 1";
  slot_b.dimm_size = "empty";
  MemoryInfoModel group;
  group.items = std::vector<MemoryInfoModel>{slot_a, slot_b};
  // Has no nested items, so flattening keeps the entry itself. Its two sizes differ to show which
  // one the bridge prefers.
  MemoryInfoModel built_in;
  built_in.memory_data_type = "16 GB";
  built_in.dimm_size = "8 GB";

  const auto flat = mac::services::memory::flatten_memory_items({group, built_in});
  // The group is replaced by its two slots, in order, followed by the built-in entry.
  ASSERT_EQ(flat.size(), 3u);
  EXPECT_EQ(flat[0].name, "BANK 0");
  ASSERT_TRUE(flat[0].items);
  EXPECT_EQ(flat[1].name, "BANK 1");

  using bridge::memory_info_bridge::to_memory_info;
  // The size is the run of digits in the text: "8 GB" gives 8, and "empty" has no digits and gives
  // 0.
  EXPECT_EQ(to_memory_info(flat[0]).size, 8);
  EXPECT_EQ(to_memory_info(flat[0]).speed, 2133);
  EXPECT_EQ(to_memory_info(flat[1]).size, 0);
  EXPECT_EQ(to_memory_info(flat[1]).name, "BANK 1");
  // memory_data_type wins over dimm_size, so the result is 16 and not 8.
  EXPECT_EQ(to_memory_info(flat[2]).size, 16);
  EXPECT_EQ(to_memory_info(flat[2]).name, "");

  // Numbers that do not fit become 0 instead of wrapping or being capped. The size is too large
  // even for 64 bits, while 3000000000 exceeds just the signed 32-bit range.
  MemoryInfoModel huge;
  huge.dimm_size = "99999999999999999999 GB";
  huge.dimm_speed = "3000000000 MHz";
  EXPECT_EQ(to_memory_info(huge).size, 0);
  EXPECT_EQ(to_memory_info(huge).speed, 0);
}

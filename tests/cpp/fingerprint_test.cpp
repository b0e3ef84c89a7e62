/*
 * Checks the macOS fingerprint support probe against recorded tool outputs. A version comparison
 * is tried by itself first; the remaining tests run the whole check, which reads the machine name,
 * then the system version, then bioutil, and can stop after either of the first two. Each scenario
 * builds its own ProbeMachine, writes the recordings, and starts a LogCapture before calling the
 * service. The result alone cannot show where the check stopped, so the tests also look at the
 * tool calls and log lines.
 */
#include <gtest/gtest.h>

#include <cctype>

#include "probe_machine.hpp"
#include "mac/services/fingerprint/fingerprint_info_service.hpp"
#include "mac/services/fingerprint/macos_version.hpp"

using namespace app;
using namespace kelvra_test;
using mac::services::fingerprint::FingerprintInfoService;
using mac::services::fingerprint::version_after_10_12_3;

TEST(MacOSVersion, OnlyVersionsAfter10_12_3Qualify) {
  const std::vector<std::pair<std::string, bool>> cases = {
      {"10.12.3", false}, {"10.12.4", true},  {"10.13", true},      {"11", true},        {"13.6.3", true},
      {"10.12.3.1", false}, {"10.12", false}, {"10", false},        {"", false},         {"9.99.99", false},
      {"10.12.x", false}, {"10.12.+4", true}, {"10.x.9", false},    {"10.-13", false},   {"10.12.2147483648", false},
      {" 11", false},     {"+11", true},      {"10.12.03", false},  {"10.12.04", true},
  };
  for (const auto& [version, qualifies] : cases) EXPECT_EQ(version_after_10_12_3(version), qualifies) << version;
}

namespace {

const std::vector<std::string> kTools = {"system_profiler", "sw_vers", "bioutil"};

// The name goes into the XML unescaped, so it must not contain markup characters.
std::string hardware(const std::string& machine_name) {
  return profiler_document("<dict><key>machine_name</key><string>" + machine_name + "</string></dict>");
}

// Plain substring search over the call log, so the argument may be a bare tool name or a command
// with its arguments.
bool called(const ProbeMachine& machine, const std::string& tool) {
  return machine.calls().find(tool) != std::string::npos;
}

}  // namespace

TEST(Fingerprint, OnlyMacBookProAndAirGoOnToTheSystemVersion) {
  // The name must be exactly one of the two (in any case), not merely contain one.
  for (const std::string name : {"iMac", "MacBook", "MacBook Pro (Retina)"}) {
    // A fresh machine per name keeps calls made for an earlier name out of this one's log.
    ProbeMachine machine(kTools);
    machine.output("system_profiler__SPHardwareDataType__-xml", hardware(name));
    // These two recordings would pass the later steps, so a false result can come from the name
    // alone.
    machine.output("sw_vers__-productVersion", "14.4\n");
    machine.output("bioutil__-r__-s", "Biometrics functionality: 1\n");
    LogCapture log;
    EXPECT_FALSE(FingerprintInfoService::is_fingerprint_available()) << name;
    std::string lower = name;
    // The cast to unsigned char is needed because std::tolower is undefined for negative char
    // values.
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    EXPECT_TRUE(log.contains("app::mac::services::fingerprint] - Machine Name: " + lower + "\n")) << name;
    EXPECT_FALSE(called(machine, "sw_vers")) << name;
    EXPECT_FALSE(called(machine, "bioutil")) << name;
    // Rejection by name logs no "not supported" line, unlike rejection by version below.
    EXPECT_FALSE(log.contains("Biometrics is not supported")) << name;
  }
}

TEST(Fingerprint, DecidesFromVersionAndBioutil) {
  struct Case {
    std::string label;
    std::string machine_name;
    std::string version;
    std::optional<int> version_status;
    std::string bioutil;
    std::optional<int> bioutil_status;
    bool available;
    bool bioutil_runs;
  };
  // The failing-tool rows keep an output that would otherwise qualify, so the exit status has to
  // decide. "bioutil fails" prints functionality 1 but ends with 1 and must give false.
  const std::vector<Case> cases = {
      {"10.12.3 is too old", "MacBook Pro", "10.12.3\n", std::nullopt, "Biometrics functionality: 1", std::nullopt, false, false},
      {"functionality, any case", "macbook pro", "10.13\n", std::nullopt, "\tBIOMETRICS FUNCTIONALITY: 1\n", std::nullopt, true, true},
      {"for unlock", "MacBook Air", "14.4.1\n", std::nullopt, "\tBiometrics for unlock: 1\n", std::nullopt, true, true},
      {"neither enabled", "MacBook Air", "14.4.1\n", std::nullopt,
       "\tBiometrics functionality: 0\n\tBiometrics for unlock: 0\n", std::nullopt, false, true},
      {"bioutil fails", "MacBook Air", "14.4.1\n", std::nullopt, "Biometrics functionality: 1", 1, false, true},
      {"sw_vers fails", "MacBook Pro", "14.4\n", 1, "Biometrics functionality: 1", std::nullopt, false, false},
      {"empty version", "MacBook Pro", "", std::nullopt, "Biometrics functionality: 1", std::nullopt, false, false},
  };
  for (const auto& c : cases) {
    ProbeMachine machine(kTools);
    machine.output("system_profiler__SPHardwareDataType__-xml", hardware(c.machine_name));
    machine.output("sw_vers__-productVersion", c.version, c.version_status);
    machine.output("bioutil__-r__-s", c.bioutil, c.bioutil_status);
    LogCapture log;
    EXPECT_EQ(FingerprintInfoService::is_fingerprint_available(), c.available) << c.label;
    EXPECT_EQ(called(machine, "bioutil -r -s"), c.bioutil_runs) << c.label;
    // "not supported" is logged exactly when bioutil is never asked.
    EXPECT_EQ(log.contains("] - Biometrics is not supported\n"), !c.bioutil_runs) << c.label;
    // The version is logged up to its line feed. For the empty version, find returns npos and
    // substr yields "", so an empty version line is still expected.
    if (!c.version_status) {
      EXPECT_TRUE(log.contains("] - macOS Version: " + c.version.substr(0, c.version.find('\n')) + "\n")) << c.label;
    }
    // Matches just the opening of the logged result, leaving the quoted output's formatting open.
    if (c.bioutil_runs && !c.bioutil_status) {
      EXPECT_TRUE(log.contains("] - bioutil -r -s: Ok(\"")) << c.label;
    }
    if (c.bioutil_status) {
      EXPECT_TRUE(log.contains("] - bioutil -r -s: Err(IoError(")) << c.label;
    }
  }
}

TEST(Fingerprint, HardwareProbeFailureIsLoggedAndTheCheckGoesOn) {
  ProbeMachine machine(kTools);
  // With status 1 there is no machine name to judge, and the check must carry on to the version
  // instead of returning false.
  machine.output("system_profiler__SPHardwareDataType__-xml", "", 1);
  machine.output("sw_vers__-productVersion", "13.6.3\n");
  machine.output("bioutil__-r__-s", "System Touch ID configuration:\n\tBiometrics functionality: 1\n");
  LogCapture log;
  EXPECT_TRUE(FingerprintInfoService::is_fingerprint_available());
  EXPECT_TRUE(log.contains("ERROR app::mac::services::fingerprint] - Get hardware info error: IoError("));
  EXPECT_FALSE(log.contains("Machine Name"));
}

/*
 * Decides whether Touch ID can be used by three checks in a row: machine name, system version,
 * then bioutil's report. Each later check runs only if the earlier one passed, so sw_vers and
 * bioutil are not started for a machine already ruled out by its name.
 */
#include "mac/services/fingerprint/fingerprint_info_service.hpp"

#include <algorithm>
#include <cctype>
#include <string>

#include "general/text.hpp"
#include "general/debug_line.hpp"
#include "general/log.hpp"
#include "mac/services/fingerprint/macos_version.hpp"
#include "mac/services/hardware/hardware_info_service.hpp"
#include "mac/utils/run_tool.hpp"

namespace app::mac::services::fingerprint {
namespace {

using general::lower;

// False when the hardware probe names a machine other than a MacBook Pro or Air.
bool model_may_have_sensor() {
  const auto hardware = hardware::HardwareInfoService::get_hardware_info();
  if (!hardware) {
    log::error(kModule, "Get hardware info error: " + general::error_line(hardware.error()));
    // A failed probe does not rule the sensor out; the next checks decide. A missing machine name
    // does, as it matches neither name below.
    return true;
  }
  const std::string name = lower(hardware->machine_name.value_or(""));
  log::info(kModule, "Machine Name: " + name);
  return name == "macbook pro" || name == "macbook air";
}

bool system_may_have_sensor() {
  const auto version = utils::run_tool({"sw_vers", {"-productVersion"}});
  if (!version) return false;
  log::info(kModule, "macOS Version: " + *version);
  return version_after_10_12_3(*version);
}

bool biometrics_enabled() {
  const auto report = utils::run_tool({"bioutil", {"-r", "-s"}});
  // Logged before the check so that a failed run is recorded too.
  log::info(kModule, "bioutil -r -s: " + general::result_line(report));
  if (!report) return false;
  const std::string text = lower(*report);
  // Either setting is enough, compared in lower case.
  return text.find("functionality: 1") != std::string::npos || text.find("for unlock: 1") != std::string::npos;
}

}  // namespace

bool FingerprintInfoService::is_fingerprint_available() {
  if (!model_may_have_sensor()) return false;
  if (system_may_have_sensor()) return biometrics_enabled();
  log::info(kModule, "Biometrics is not supported");
  return false;
}

}  // namespace app::mac::services::fingerprint

/*
 * Fetches the system information, logs the result and returns a record with just the version text,
 * empty when the service gave none; a service error is passed on.
 */
#include "bridge/os_info_bridge.hpp"

#include "bridge/service_result_log.hpp"
#include "mac/services/os/os_info_service.hpp"

namespace app::bridge::os_info_bridge {

general::VResult<business_object::OSInfoBOModel> OSInfoBridge::get_os_info() {
  auto os = mac::services::os::OSInfoService::get_os_info();
  log_service_result(kModule, os);
  if (!os) return Err{std::move(os).error()};
  return business_object::OSInfoBOModel{os->os_version.value_or("")};
}

}  // namespace app::bridge::os_info_bridge

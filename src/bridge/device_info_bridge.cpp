/*
 * Fetches the hardware item, logs the service result and maps it to the device reply. Only a
 * failed probe is an error; missing texts become empty ones.
 */
#include "bridge/device_info_bridge.hpp"

#include "bridge/service_result_log.hpp"
#include "mac/services/hardware/hardware_info_service.hpp"

namespace app::bridge::device_info_bridge {

business_object::DeviceInfoBOModel to_device_info(const mac::services::hardware::HardwareInfoModel& hardware) {
  // The values are matched by position, so their order must follow the reply record's fields. The
  // last one is the same for every machine.
  return {hardware.serial_number.value_or(""), hardware.machine_model.value_or(""), "MacBook"};
}

general::VResult<business_object::DeviceInfoBOModel> DeviceInfoBridge::get_device_info() {
  auto hardware = mac::services::hardware::HardwareInfoService::get_hardware_info();
  log_service_result(kModule, hardware);
  if (!hardware) return Err{std::move(hardware).error()};
  return to_device_info(*hardware);
}

}  // namespace app::bridge::device_info_bridge

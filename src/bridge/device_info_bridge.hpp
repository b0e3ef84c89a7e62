/*
 * Declares the device reply's mapping and the entry point that runs the hardware probe before it.
 */
#pragma once
#include <string_view>

#include "business_object/device_info_bo.hpp"
#include "general/error.hpp"
#include "mac/services/hardware/hardware_info_model.hpp"

namespace app::bridge::device_info_bridge {

inline constexpr std::string_view kModule = "app::bridge::device_info_bridge";

// Works on a given record alone, without a probe.
business_object::DeviceInfoBOModel to_device_info(const mac::services::hardware::HardwareInfoModel& hardware);

struct DeviceInfoBridge {
  static general::VResult<business_object::DeviceInfoBOModel> get_device_info();
};

}  // namespace app::bridge::device_info_bridge

#pragma once
#include "business_object/auto_inspection_bo.hpp"

namespace app::bridge {

struct AutoInspectionBridge {
  // Wi-Fi power (switched on when off), Bluetooth power and the fingerprint sensor.
  static business_object::AutoInspectionBOModel auto_inspection();
};

}  // namespace app::bridge

#pragma once
#include "business_object/auto_inspection_bo.hpp"
#include "record/record.hpp"

namespace app::bridge {

// The three checks that need no inspector.
struct AutoInspectionServiceModel {
  KELVRA_RECORD(AutoInspectionServiceModel)
  bool wifi = false;
  bool fingerprint = false;
  bool bluetooth = false;
  static constexpr auto fields() {
    return std::tuple{KELVRA_FIELD(wifi, "wifi"), KELVRA_FIELD(fingerprint, "fingerprint"),
                      KELVRA_FIELD(bluetooth, "bluetooth")};
  }
};

struct AutoInspectionBridge {
  // Wi-Fi power (switched on when off), Bluetooth power and the fingerprint sensor.
  static business_object::AutoInspectionBOModel auto_inspection();
};

}  // namespace app::bridge

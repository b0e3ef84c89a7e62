/*
 * Holds three on/off flags, false until set, and lists them under their own names as keys for the
 * generic JSON reader and writer.
 */
#pragma once
// Data of auto_inspection.
#include "record/record.hpp"

namespace app::business_object {

struct AutoInspectionBOModel {
  KELVRA_RECORD(AutoInspectionBOModel)
  bool wifi = false;
  bool fingerprint = false;
  bool bluetooth = false;
  static constexpr auto fields() {
    return std::tuple{KELVRA_FIELD(wifi, "wifi"), KELVRA_FIELD(fingerprint, "fingerprint"),
                      KELVRA_FIELD(bluetooth, "bluetooth")};
  }
};

}  // namespace app::business_object

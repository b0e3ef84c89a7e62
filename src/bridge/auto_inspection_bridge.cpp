/*
 * Collects the answers of three separate services into one reply record. The checks run one after
 * another, Wi-Fi first and fingerprint last, and the finished record is logged before it goes back
 * to the caller.
 */
#include "bridge/auto_inspection_bridge.hpp"

#include "general/log.hpp"
#include "mac/services/bluetooth/bluetooth_info_service.hpp"
#include "mac/services/fingerprint/fingerprint_info_service.hpp"
#include "mac/services/wifi/wifi_info_service.hpp"
#include "record/record_dump.hpp"

namespace app::bridge {

business_object::AutoInspectionBOModel AutoInspectionBridge::auto_inspection() {
  // No check depends on an earlier one: a negative answer does not stop the rest.
  business_object::AutoInspectionBOModel checks;
  checks.wifi = mac::services::wifi::WIFIInfoService::is_wifi_enable();
  checks.bluetooth = mac::services::bluetooth::BluetoothInfoService::is_bluetooth_enable();
  checks.fingerprint = mac::services::fingerprint::FingerprintInfoService::is_fingerprint_available();
  // The service side's name for the three checks: the reply record is the same record.
  log::info_dump("app::bridge::auto_inspection_bridge",
                 "service result: " + record::dump_as("AutoInspectionServiceModel", checks));
  return checks;
}

}  // namespace app::bridge

#include "bridge/supported_bridge.hpp"

#include "general/log.hpp"
#include "mac/services/supported/supported_service.hpp"
#include "record/record_dump.hpp"

namespace app::bridge {

business_object::SupportedBOModel SupportedBridge::get_supported_features() {
  const auto m = mac::services::supported::SupportedService::get_supported_features();
  log::info("app::bridge::supported_bridge", "service result: " + record::dump(m));
  return {m.monitor, m.keyboard,      m.touch_screen, m.touch_panel, m.loud_speaker, m.mic,
          m.camera,  m.fingerprint,   m.usb_interface, m.touch_bar,  m.wifi};
}

}  // namespace app::bridge

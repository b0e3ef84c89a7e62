/*
 * Asks the card service whether the card is out, logs the answer and returns that same value.
 */
#include "bridge/sdcard_bridge.hpp"

#include "general/log.hpp"
#include "mac/services/sd_card/sd_card_service.hpp"
#include "record/record_dump.hpp"

namespace app::bridge {

bool SDCardBridge::get_sd_card_is_removed() {
  const bool removed = mac::services::sd_card::SDCardService::is_removed();
  log::info_dump("app::bridge::sdcard_bridge", "service result: " + record::dump(removed));
  return removed;
}

}  // namespace app::bridge

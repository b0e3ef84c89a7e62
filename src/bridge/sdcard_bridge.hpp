#pragma once

namespace app::bridge {

struct SDCardBridge {
  // True when the card slot is empty (or cannot be read).
  static bool get_sd_card_is_removed();
};

}  // namespace app::bridge

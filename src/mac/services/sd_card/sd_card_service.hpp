#pragma once
// Whether the built-in SD card slot is empty.
#include <string_view>

namespace app::mac::services::sd_card {

inline constexpr std::string_view kModule = "app::mac::services::sd_card";

class SDCardService {
 public:
  // True when no card is in the slot; every failure also reads as removed.
  static bool is_removed();
};

// The same decision on a recorded SPCardReaderDataType document.
bool document_says_removed(std::string_view document);

}  // namespace app::mac::services::sd_card

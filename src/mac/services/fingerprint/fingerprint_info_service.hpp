#pragma once
// Whether the machine has a usable Touch ID sensor.
#include <string_view>

namespace app::mac::services::fingerprint {

inline constexpr std::string_view kModule = "app::mac::services::fingerprint";

class FingerprintInfoService {
 public:
  // A MacBook Pro or Air on a system after 10.12.3 whose bioutil reports biometrics
  // enabled. Never fails: every failure reads as false.
  static bool is_fingerprint_available();
};

}  // namespace app::mac::services::fingerprint

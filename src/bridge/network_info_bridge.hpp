#pragma once
#include <string>

namespace app::bridge {

struct NetworkInfoBridge {
  // The Wi-Fi device's hardware address, or the empty text when it cannot be read.
  static std::string get_mac_address();
};

}  // namespace app::bridge

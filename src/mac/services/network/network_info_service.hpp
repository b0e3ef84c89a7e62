#pragma once
// The hardware address of the Wi-Fi device en0, from `ifconfig en0 | grep ether`.
#include <string>
#include <string_view>

#include "general/error.hpp"

namespace app::mac::services::network {

inline constexpr std::string_view kModule = "app::mac::services::network";

// The address after "ether" in the text: lower-case hexadecimal digits and colons only.
general::VResult<std::string> find_ether_address(std::string_view text);

class NetworkInfoService {
 public:
  static general::VResult<std::string> get_mac_address();
};

}  // namespace app::mac::services::network

#include "mac/services/wifi/wifi_port.hpp"

#include <vector>

namespace app::mac::services::wifi {
namespace {

std::vector<std::string_view> split(std::string_view text, std::string_view separator) {
  std::vector<std::string_view> pieces;
  std::size_t start = 0;
  for (;;) {
    const std::size_t at = text.find(separator, start);
    if (at == std::string_view::npos) break;
    pieces.push_back(text.substr(start, at - start));
    start = at + separator.size();
  }
  pieces.push_back(text.substr(start));
  return pieces;
}

}  // namespace

std::optional<std::string> find_wifi_device(std::string_view listing) {
  constexpr std::string_view kDevice = "Device: ";
  for (std::string_view block : split(listing, "\n\n")) {
    if (block.find("Wi-Fi") == std::string_view::npos) continue;
    for (std::string_view line : split(block, "\n")) {
      if (line.find(kDevice) == std::string_view::npos) continue;
      const auto pieces = split(line, kDevice);
      return std::string(pieces.size() > 1 ? pieces[1] : std::string_view{});
    }
  }
  return std::nullopt;
}

}  // namespace app::mac::services::wifi

#include "mac/services/usb/usb_models.hpp"

#include <algorithm>
#include <cctype>

namespace app::mac::services::usb {
namespace {

const std::optional<std::string>& first_non_empty(const std::optional<std::string>& a,
                                                  const std::optional<std::string>& b) {
  static const std::optional<std::string> none;
  if (a && !a->empty()) return a;
  if (b && !b->empty()) return b;
  return none;
}

// Byte length of the first n characters of a UTF-8 text; nullopt when it has fewer.
std::optional<std::size_t> prefix_bytes(const std::string& text, std::size_t n) {
  std::size_t bytes = 0;
  for (std::size_t count = 0; count < n; ++count) {
    if (bytes >= text.size()) return std::nullopt;
    ++bytes;
    while (bytes < text.size() && (static_cast<unsigned char>(text[bytes]) & 0xC0) == 0x80) ++bytes;
  }
  return bytes;
}

}  // namespace

void USBDeviceModel::shorten_location(std::size_t n) {
  const auto& source = first_non_empty(location_id, usb_location_id);
  if (!source) return;
  if (const auto bytes = prefix_bytes(*source, n)) location_id = source->substr(0, *bytes);
}

std::optional<std::string> USBItemModel::driver_text() const { return first_non_empty(host_controller, driver); }

bool USBItemModel::is_integrated_bus() const {
  const auto text = driver_text();
  return text && (*text == "AppleUSBXHCIWPT" || *text == "AppleIntelCNLUSBXHCI");
}

bool USBItemModel::is_t2_bus() const {
  const auto text = driver_text();
  if (text && *text == "AppleUSBVHCIBCE") return true;
  std::string upper = name.value_or("");
  std::transform(upper.begin(), upper.end(), upper.begin(), [](unsigned char c) { return std::toupper(c); });
  return upper.find("T2") != std::string::npos;
}

}  // namespace app::mac::services::usb

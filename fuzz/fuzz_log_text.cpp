// What outside text becomes on its way into a log line or onto a terminal, and the path an
// allow-list compares: on any bytes the escaped text is well-formed UTF-8 without a control
// character but the tab, within its bound; the masking never fails; a normalised path
// begins with "/" and holds no "." or ".." segment.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "general/safe_text.hpp"
#include "general/secret_mask.hpp"
#include "general/utf8.hpp"
#include "shell/url_allowlist.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  constexpr std::size_t kBound = 64;
  for (const auto line_feeds : {app::general::LineFeeds::Escaped, app::general::LineFeeds::Kept}) {
    const std::string safe = app::general::safe_text(text, kBound, line_feeds);
    if (safe.size() > kBound + std::string_view("…[ bytes in all]").size() + 20) std::abort();
    // The mask only puts "****" in place of secrets: the line stays as safe as before.
    const std::string masked = app::general::mask_secrets(safe);
    if (!app::general::is_valid_utf8(masked)) std::abort();
    for (const unsigned char c : masked)
      if ((c < 0x20 && c != '\t' && !(c == '\n' && line_feeds == app::general::LineFeeds::Kept)) || c == 0x7f) std::abort();
    for (std::size_t at = masked.find("\xc2"); at != std::string::npos; at = masked.find("\xc2", at + 1))
      if (static_cast<unsigned char>(masked[at + 1]) <= 0x9f) std::abort();
  }
  const std::string path = app::shell::normalized_path(text);
  if (path.empty() || path.front() != '/') std::abort();
  for (std::size_t at = 0; at != std::string::npos; at = path.find('/', at + 1)) {
    const std::string_view segment = std::string_view(path).substr(at + 1, path.find('/', at + 1) - at - 1);
    if (segment == "." || segment == "..") std::abort();
  }
  return 0;
}

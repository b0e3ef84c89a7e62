#include "general/safe_text.hpp"

#include <algorithm>
#include <cstdio>

#include "general/utf8.hpp"

namespace app::general {
namespace {

// "\u{1b}" for a control character, "\x{ff}" for a stray byte.
std::string escape_of(bool stray_byte, unsigned value) {
  char buffer[16];
  const int length = stray_byte ? std::snprintf(buffer, sizeof buffer, "\\x{%02x}", value)
                                : std::snprintf(buffer, sizeof buffer, "\\u{%x}", value);
  return std::string(buffer, static_cast<std::size_t>(length));
}

// The escape of the character (or stray byte) at `at`, or nothing when it stays as it is;
// `length` receives how many bytes of the text it stands for.
std::string escape_at(std::string_view text, std::size_t at, LineFeeds line_feeds, std::size_t& length) {
  length = utf8_sequence_length(text, at);
  const auto c = static_cast<unsigned char>(text[at]);
  if (length == 0) {
    length = 1;
    return escape_of(true, c);
  }
  if (length == 1) {
    if (c == '\t' || (c >= 0x20 && c != 0x7f)) return {};
    if (c == '\n') return line_feeds == LineFeeds::Kept ? std::string() : std::string("\\n");
    if (c == '\r') return "\\r";
    return escape_of(false, c);
  }
  // U+0080 to U+009F are 0xC2 0x80 to 0xC2 0x9F.
  const auto next = static_cast<unsigned char>(text[at + 1]);
  if (length == 2 && c == 0xC2 && next <= 0x9F) return escape_of(false, next);
  return {};
}

}  // namespace

std::string safe_text(std::string_view text, std::size_t max_bytes, LineFeeds line_feeds) {
  std::string out;
  out.reserve(std::min(text.size(), max_bytes) + 16);
  for (std::size_t at = 0; at < text.size();) {
    std::size_t length = 0;
    const std::string escaped = escape_at(text, at, line_feeds, length);
    const std::string_view piece = escaped.empty() ? text.substr(at, length) : std::string_view(escaped);
    if (out.size() + piece.size() > max_bytes) {
      out += "…[" + std::to_string(text.size()) + " bytes in all]";
      return out;
    }
    out += piece;
    at += length;
  }
  return out;
}

}  // namespace app::general

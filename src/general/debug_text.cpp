/*
 * Builds debug text byte by byte in one pass, so multi-byte UTF-8 characters come through
 * unchanged.
 */
#include "general/debug_text.hpp"

#include <cstdio>

namespace app::general {

std::string quoted(std::string_view text) {
  std::string out;
  out.reserve(text.size() + 2);
  out.push_back('"');
  // Unsigned, because bytes from 0x80 up could otherwise be negative and be escaped as control
  // characters.
  for (unsigned char c : text) {
    switch (c) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      default:
        if (c < 0x20 || c == 0x7f) {
          char buf[12];
          std::snprintf(buf, sizeof buf, "\\u{%x}", c);
          out += buf;
        } else {
          out.push_back(static_cast<char>(c));
        }
    }
  }
  out.push_back('"');
  return out;
}

std::string indent_continuation(std::string_view text) {
  std::string out;
  out.reserve(text.size() + 16);
  for (char c : text) {
    out.push_back(c);
    // A final line feed is followed by four spaces too.
    if (c == '\n') out += "    ";
  }
  return out;
}

}  // namespace app::general

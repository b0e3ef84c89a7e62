#include "general/utf8.hpp"

namespace app::general {

std::size_t utf8_sequence_length(std::string_view bytes, std::size_t at) {
  if (at >= bytes.size()) return 0;
  const auto* p = reinterpret_cast<const unsigned char*>(bytes.data()) + at;
  const std::size_t left = bytes.size() - at;
  const unsigned char c = *p;
  if (c < 0x80) return 1;
  std::size_t extra;
  unsigned char lo = 0x80, hi = 0xBF;
  if (c >= 0xC2 && c <= 0xDF) extra = 1;
  else if (c == 0xE0) { extra = 2; lo = 0xA0; }
  else if (c >= 0xE1 && c <= 0xEC) extra = 2;
  else if (c == 0xED) { extra = 2; hi = 0x9F; }
  else if (c >= 0xEE && c <= 0xEF) extra = 2;
  else if (c == 0xF0) { extra = 3; lo = 0x90; }
  else if (c >= 0xF1 && c <= 0xF3) extra = 3;
  else if (c == 0xF4) { extra = 3; hi = 0x8F; }
  else return 0;
  if (left <= extra) return 0;
  if (p[1] < lo || p[1] > hi) return 0;
  for (std::size_t i = 2; i <= extra; ++i)
    if (p[i] < 0x80 || p[i] > 0xBF) return 0;
  return extra + 1;
}

bool is_valid_utf8(std::string_view bytes) {
  for (std::size_t at = 0; at < bytes.size();) {
    const std::size_t length = utf8_sequence_length(bytes, at);
    if (length == 0) return false;
    at += length;
  }
  return true;
}

void append_utf8(std::string& out, std::uint32_t cp) {
  if (cp < 0x80) {
    out.push_back(static_cast<char>(cp));
  } else if (cp < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else if (cp < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  }
}

std::optional<std::string> utf16_to_utf8(std::string_view bytes, ByteOrder order, LoneSurrogate lone) {
  const std::size_t units = bytes.size() / 2;
  auto unit_at = [&](std::size_t i) -> std::uint32_t {
    const auto first = static_cast<unsigned char>(bytes[2 * i]);
    const auto second = static_cast<unsigned char>(bytes[2 * i + 1]);
    return order == ByteOrder::BigEndian ? (first << 8) | second : (second << 8) | first;
  };
  auto is_high = [](std::uint32_t u) { return u >= 0xD800 && u <= 0xDBFF; };
  auto is_low = [](std::uint32_t u) { return u >= 0xDC00 && u <= 0xDFFF; };
  std::string out;
  out.reserve(units * 3);
  for (std::size_t i = 0; i < units; ++i) {
    std::uint32_t u = unit_at(i);
    if (is_high(u) && i + 1 < units && is_low(unit_at(i + 1))) {
      u = 0x10000 + ((u - 0xD800) << 10) + (unit_at(i + 1) - 0xDC00);
      ++i;
    } else if (is_high(u) || is_low(u)) {
      if (lone == LoneSurrogate::Reject) return std::nullopt;
      u = 0xFFFD;
    }
    append_utf8(out, u);
  }
  return out;
}

}  // namespace app::general

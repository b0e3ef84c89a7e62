/*
 * Reads typed members out of JSON replies and turns numbers into display text. The keyed readers
 * go through member, which answers null for a missing object or key, so callers can pass on a
 * reply they never checked. decimal_text is the one number format behind as_text's floats and the
 * numeric add_unit, which keeps equal values looking alike on every line.
 */
#include "report/display_values.hpp"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "general/text.hpp"

namespace app::report {
namespace {

// The result points into the object and lives no longer than it. A member holding JSON null is
// found, and the readers' kind checks then reject it.
const nlohmann::json* member(const nlohmann::json* object, std::string_view key) {
  if (!object || !object->is_object()) return nullptr;
  const auto it = object->find(std::string(key));
  return it == object->end() ? nullptr : &*it;
}

// Whether the text reads as the number zero ("0", "0.0", " 0 ").
bool reads_as_zero(std::string_view text) {
  const std::string trimmed(general::trim_blanks(text));
  if (trimmed.empty()) return true;
  char* end = nullptr;
  const double value = std::strtod(trimmed.c_str(), &end);
  // The whole text has to be consumed, so "0.0" is zero but "0 x" is not.
  return end == trimmed.c_str() + trimmed.size() && value == 0;
}

// Code points that take two columns: 内 (U+5185) falls in the second range.
bool wide(char32_t c) {
  return (c >= 0x1100 && c <= 0x115F) || (c >= 0x2E80 && c <= 0xA4CF) || (c >= 0xAC00 && c <= 0xD7A3) ||
         (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFE30 && c <= 0xFE4F) || (c >= 0xFF00 && c <= 0xFF60) ||
         (c >= 0xFFE0 && c <= 0xFFE6);
}

}  // namespace

std::optional<std::string> as_text(const nlohmann::json* object, std::string_view key) {
  const nlohmann::json* value = member(object, key);
  if (!value) return std::nullopt;
  if (value->is_string()) return value->get<std::string>();
  if (value->is_number()) {
    const double number = value->get<double>();
    // Integers keep all their digits through dump; floats go through decimal_text, so 8.0 reads
    // "8".
    if (std::isfinite(number)) return value->is_number_float() ? decimal_text(number) : value->dump();
  }
  return std::nullopt;
}

std::optional<double> as_number(const nlohmann::json* object, std::string_view key) {
  const nlohmann::json* value = member(object, key);
  if (!value || !value->is_number()) return std::nullopt;
  const double number = value->get<double>();
  return std::isfinite(number) ? std::optional<double>(number) : std::nullopt;
}

std::optional<bool> as_boolean(const nlohmann::json* value) {
  if (!value || !value->is_boolean()) return std::nullopt;
  return value->get<bool>();
}

std::optional<bool> as_boolean(const nlohmann::json* object, std::string_view key) {
  return as_boolean(member(object, key));
}

std::string decimal_text(double value) {
  // Twelve significant digits round away the noise of sums, as the front end does.
  char rounded[64];
  std::snprintf(rounded, sizeof rounded, "%.12g", value);
  const double clean = std::strtod(rounded, nullptr);
  // Also catches negative zero, which would otherwise print as "-0".
  if (clean == 0) return "0";
  char buf[64];
  // Gives the shortest digits that read back as the rounded value: 0.1 + 0.2 becomes "0.3", not
  // 0.30000000000000004.
  const auto [end, ec] = std::to_chars(buf, buf + sizeof buf, clean);
  return std::string(buf, end);
}

std::optional<std::string> add_unit(const std::optional<double>& value, std::string_view unit, bool keep_zero) {
  if (!value || !std::isfinite(*value)) return std::nullopt;
  // A zero size can thus be shown as "0GB" while a zero speed disappears.
  if (*value == 0 && !keep_zero) return std::nullopt;
  return decimal_text(*value) + std::string(unit);
}

std::optional<std::string> add_unit(const std::optional<std::string>& value, std::string_view unit, bool keep_zero) {
  if (!value) return std::nullopt;
  const std::string trimmed(general::trim_blanks(*value));
  if (trimmed.empty() || trimmed == "NaN") return std::nullopt;
  if (!keep_zero && reads_as_zero(trimmed)) return std::nullopt;
  // Trimming serves the checks only; the text goes out with its own blanks.
  return *value + std::string(unit);
}

std::size_t display_width(std::string_view utf8) {
  std::size_t width = 0;
  for (std::size_t i = 0; i < utf8.size();) {
    const auto byte = static_cast<unsigned char>(utf8[i]);
    const std::size_t length = byte < 0x80 ? 1 : byte < 0xE0 ? 2 : byte < 0xF0 ? 3 : 4;
    // The mask strips the length bits of the lead byte. For 内 (E5 86 85) the length is 3 and the
    // mask 0x0F, leaving 5; the two following bytes add six bits each and give 0x5185, two
    // columns.
    char32_t c = length == 1 ? byte : byte & (0xFF >> (length + 1));
    // The bound on i + k keeps a sequence cut off at the end from reading past the text.
    for (std::size_t k = 1; k < length && i + k < utf8.size(); ++k)
      c = (c << 6) | (static_cast<unsigned char>(utf8[i + k]) & 0x3F);
    width += wide(c) ? 2 : 1;
    i += length;
  }
  return width;
}

}  // namespace app::report

/*
 * Turns a whole text into a double, or into nothing when any part of it does not fit. parse_double
 * relies on std::from_chars where the library supports it for floating-point types and otherwise
 * hands the text to the stream version. That one checks the grammar itself before reading, because
 * a stream would skip leading blanks, take a plus sign and stop quietly before trailing text.
 */
#include "general/decimal_text.hpp"

#include <charconv>
#include <cmath>
#include <limits>
#include <locale>
#include <sstream>
#include <string>

namespace app::general {
namespace {

bool is_digit(char c) { return c >= '0' && c <= '9'; }

bool equals_ignoring_case(std::string_view text, std::string_view lower_word) {
  if (text.size() != lower_word.size()) return false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i] >= 'A' && text[i] <= 'Z' ? static_cast<char>(text[i] - 'A' + 'a') : text[i];
    if (c != lower_word[i]) return false;
  }
  return true;
}

// Digits with an optional point (at least one digit), then an optional exponent.
bool is_plain_decimal(std::string_view text) {
  // Digits on both sides of the point share one count, so "5." and ".5" pass but "." does not.
  std::size_t i = 0, digits = 0;
  while (i < text.size() && is_digit(text[i])) ++i, ++digits;
  if (i < text.size() && text[i] == '.') {
    ++i;
    while (i < text.size() && is_digit(text[i])) ++i, ++digits;
  }
  if (digits == 0) return false;
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    ++i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    const std::size_t exponent_start = i;
    while (i < text.size() && is_digit(text[i])) ++i;
    // An exponent mark needs a digit after it: "1e" and "1e+" are refused.
    if (i == exponent_start) return false;
  }
  return i == text.size();
}

}  // namespace

std::optional<double> parse_double_with_stream(std::string_view text) {
  const bool negative = !text.empty() && text.front() == '-';
  // Only one minus is taken off, so "-" leaves an empty magnitude and "--1" a second sign; both
  // fail the grammar check.
  const std::string_view magnitude = negative ? text.substr(1) : text;
  const double sign = negative ? -1.0 : 1.0;
  if (equals_ignoring_case(magnitude, "inf") || equals_ignoring_case(magnitude, "infinity"))
    return sign * std::numeric_limits<double>::infinity();
  if (equals_ignoring_case(magnitude, "nan")) return sign * std::numeric_limits<double>::quiet_NaN();
  if (!is_plain_decimal(magnitude)) return std::nullopt;
  std::istringstream stream{std::string(magnitude)};
  stream.imbue(std::locale::classic());
  double value = 0;
  stream >> value;
  // Overflow such as "1e999" ends here. The zero test below looks for a nonzero digit before the
  // exponent: "1e-999" has one and is refused, while "0e5" is a true zero.
  if (stream.fail() || !std::isfinite(value)) return std::nullopt;
  // A value too small for a double fails from_chars too.
  if (value == 0 && magnitude.find_first_of("123456789") < magnitude.find_first_of("eE")) return std::nullopt;
  return sign * value;
}

std::optional<double> parse_double(std::string_view text) {
#if defined(__cpp_lib_to_chars)
  double value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // Stopping before the end means trailing text, as in "1.5x".
  if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
#else
  return parse_double_with_stream(text);
#endif
}

}  // namespace app::general

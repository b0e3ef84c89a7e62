/*
 * Converts between text and numbers without depending on the process locale. Integer reading
 * accumulates digits by hand, while float reading first checks the text against a small grammar
 * and then lets strtof_l do the rounding. Searches return views into the caller's text, so that
 * text must outlive the result. The float writer builds on to_chars and reuses the integer reader
 * for the exponent. The shared regular expressions and the locale are created on first use and
 * kept.
 */
#include "mac/utils/text_numbers.hpp"

#include <re2/re2.h>

#include <charconv>
#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <locale.h>

namespace app::mac::utils {
namespace {

template <class T>
std::optional<T> parse_integer(std::string_view text) {
  bool negative = false;
  if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
    negative = text.front() == '-';
    text.remove_prefix(1);
  }
  if (text.empty()) return std::nullopt;
  for (char c : text)
    if (c < '0' || c > '9') return std::nullopt;
  // Accumulate towards the sign so that the type's minimum reads too.
  T value = 0;
  for (char c : text) {
    const T digit = static_cast<T>(c - '0');
    if (negative) {
      // The bound is tested before multiplying, since signed overflow is undefined. For 32 bits
      // and digit 8 it is (-2147483648 + 8) / 10 = -214748364, so -2147483648 still reads; with
      // digit 9 it becomes -214748363 and the same prefix is refused.
      if (value < (std::numeric_limits<T>::min() + digit) / 10) return std::nullopt;
      value = static_cast<T>(value * 10 - digit);
    } else {
      if (value > (std::numeric_limits<T>::max() - digit) / 10) return std::nullopt;
      value = static_cast<T>(value * 10 + digit);
    }
  }
  return value;
}

// Folds ASCII capitals in `a` alone, so `b` must be given in lower case.
bool iequals(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    const char x = (a[i] >= 'A' && a[i] <= 'Z') ? static_cast<char>(a[i] - 'A' + 'a') : a[i];
    if (x != b[i]) return false;
  }
  return true;
}

std::size_t digits_at(std::string_view text, std::size_t pos) {
  std::size_t n = 0;
  while (pos + n < text.size() && text[pos + n] >= '0' && text[pos + n] <= '9') ++n;
  return n;
}

// The decimal grammar: digits [. digits?] | . digits, then an optional exponent.
bool is_decimal_literal(std::string_view text) {
  std::size_t pos = 0;
  const std::size_t whole = digits_at(text, pos);
  pos += whole;
  std::size_t fraction = 0;
  if (pos < text.size() && text[pos] == '.') {
    ++pos;
    fraction = digits_at(text, pos);
    pos += fraction;
  }
  // A lone "." has no digit on either side and is refused, while "5." and ".5" pass.
  if (whole == 0 && fraction == 0) return false;
  if (pos < text.size() && (text[pos] == 'e' || text[pos] == 'E')) {
    ++pos;
    if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) ++pos;
    const std::size_t exponent = digits_at(text, pos);
    if (exponent == 0) return false;
    pos += exponent;
  }
  return pos == text.size();
}

locale_t c_locale() {
  static const locale_t locale = newlocale(LC_ALL_MASK, "C", nullptr);
  return locale;
}

// RE2's \d matches ASCII digits alone, hence the explicit Unicode class.
const RE2& digit_run_pattern() {
  static const RE2 pattern("(\\p{Nd}+)");
  return pattern;
}

const RE2& decimal_pattern() {
  static const RE2 pattern("(\\p{Nd}+\\.\\p{Nd}+)");
  return pattern;
}

// The pattern needs a capture group, because PartialMatch fails when asked for more groups than
// there are.
std::optional<std::string_view> first_match(const RE2& pattern, std::string_view text) {
  re2::StringPiece input(text.data(), text.size());
  re2::StringPiece group;
  if (!RE2::PartialMatch(input, pattern, &group)) return std::nullopt;
  return std::string_view(group.data(), group.size());
}

}  // namespace

std::optional<std::int32_t> parse_i32(std::string_view text) { return parse_integer<std::int32_t>(text); }
std::optional<std::int64_t> parse_i64(std::string_view text) { return parse_integer<std::int64_t>(text); }

std::optional<float> parse_f32(std::string_view text) {
  bool negative = false;
  if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
    negative = text.front() == '-';
    text.remove_prefix(1);
  }
  // The sign is already removed and the grammar accepts none, so "+-5" is refused.
  float magnitude;
  if (iequals(text, "inf") || iequals(text, "infinity")) {
    magnitude = std::numeric_limits<float>::infinity();
  } else if (iequals(text, "nan")) {
    magnitude = std::numeric_limits<float>::quiet_NaN();
  } else if (is_decimal_literal(text)) {
    // strtof_l needs a terminating NUL, which a view does not promise. The C locale keeps '.' as
    // the decimal point whatever the process has set.
    const std::string copy(text);
    magnitude = strtof_l(copy.c_str(), nullptr, c_locale());
  } else {
    return std::nullopt;
  }
  return negative ? -magnitude : magnitude;
}

std::optional<std::string_view> first_digit_run(std::string_view text) {
  return first_match(digit_run_pattern(), text);
}

// A whole number alone does not match; "10.15.7" yields "10.15".
std::optional<std::string_view> first_decimal_number(std::string_view text) {
  return first_match(decimal_pattern(), text);
}

std::string shortest_decimal(float value) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value > 0 ? "inf" : "-inf";
  // The shortest digits in scientific form ("-1.5e-07"), then written out without exponent.
  char buf[64];
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific);
  const std::string_view text(buf, static_cast<std::size_t>(end - buf));
  const std::size_t e = text.find('e');
  const bool negative = text.front() == '-';
  std::string digits;
  for (char c : text.substr(negative ? 1 : 0, e - (negative ? 1 : 0)))
    if (c != '.') digits += c;
  // The exponent arrives as "+01" or "-07"; parse_i32 takes the plus sign, which from_chars would
  // refuse.
  const int exponent = parse_i32(text.substr(e + 1)).value_or(0);
  const int point = exponent + 1;  // digits before the decimal point
  std::string out = negative ? "-" : "";
  // With digits "15" and exponent -7, point is -6: six zeros follow "0.", giving 0.00000015. 13.98
  // has digits "1398" and point 2, so it is split after "13"; 72 has point 2 and needs no padding.
  if (point <= 0) {
    out += "0." + std::string(static_cast<std::size_t>(-point), '0') + digits;
  } else if (static_cast<std::size_t>(point) >= digits.size()) {
    out += digits + std::string(static_cast<std::size_t>(point) - digits.size(), '0');
  } else {
    out += digits.substr(0, static_cast<std::size_t>(point)) + "." + digits.substr(static_cast<std::size_t>(point));
  }
  return out;
}

std::string fixed_decimals(float value, int decimals) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value > 0 ? "inf" : "-inf";
  char buf[128];
  // Widening to double is exact, so rounding starts from the stored float value.
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, static_cast<double>(value), std::chars_format::fixed, decimals);
  return std::string(buf, end);
}

std::string remove_all(std::string_view text, std::string_view what) {
  // An empty `what` would match at every position without advancing, and the loop would not end.
  if (what.empty()) return std::string(text);
  std::string out;
  out.reserve(text.size());
  for (std::size_t pos = 0;;) {
    const std::size_t hit = text.find(what, pos);
    if (hit == std::string_view::npos) {
      out.append(text.substr(pos));
      return out;
    }
    out.append(text.substr(pos, hit - pos));
    // Searching resumes after the match in the original text, so an occurrence formed by the
    // removal stays: taking "ab" out of "aabb" leaves "ab".
    pos = hit + what.size();
  }
}



}  // namespace app::mac::utils

/*
 * Splits a Range value at its unit and hyphen, reads the bounds as overflow-checked decimals and
 * limits the end to the file, giving an inclusive range or the reason for refusal.
 */
#include "general/web_server/range_parser.hpp"

#include <vector>

namespace app::general::web_server {

namespace {
// Gives one piece more than there are separators, empty ones included. The separator must not be
// empty, or the loop would never advance.
std::vector<std::string_view> split_all(std::string_view text, std::string_view separator) {
  std::vector<std::string_view> pieces;
  for (;;) {
    const auto at = text.find(separator);
    if (at == std::string_view::npos) break;
    pieces.push_back(text.substr(0, at));
    text.remove_prefix(at + separator.size());
  }
  pieces.push_back(text);
  return pieces;
}
}  // namespace

std::optional<std::uint64_t> parse_decimal_u64(std::string_view text) {
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  if (text.empty()) return std::nullopt;
  std::uint64_t value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    const auto digit = static_cast<std::uint64_t>(c - '0');
    // Tested before multiplying, so nothing wraps: after 1844674407370955161 a digit 5 still fits,
    // giving UINT64_MAX, and a 6 is refused.
    if (value > (UINT64_MAX - digit) / 10) return std::nullopt;
    value = value * 10 + digit;
  }
  return value;
}

Result<ByteRange, std::string> parse_range(std::string_view header, std::uint64_t size) {
  const auto units = split_all(header, "bytes=");
  if (units.size() != 2) return Err{std::string("the range unit must appear exactly once")};
  const auto bounds = split_all(units[1], "-");
  if (bounds.size() > 2) return Err{std::string("more than one range or hyphen")};
  // "-500" splits into "" and "500", so the suffix form is refused here for its empty start.
  const auto start = parse_decimal_u64(bounds[0]);
  if (!start) return Err{"range start is not a number: " + std::string(bounds[0])};
  std::uint64_t end = size == 0 ? 0 : size - 1;
  if (bounds.size() == 2 && !bounds[1].empty()) {
    const auto parsed_end = parse_decimal_u64(bounds[1]);
    if (!parsed_end) return Err{"range end is not a number: " + std::string(bounds[1])};
    end = *parsed_end;
  }
  if (*start >= size) return Err{"range start " + std::to_string(*start) + " is not below the size " + std::to_string(size)};
  if (end < *start) return Err{"range end " + std::to_string(end) + " is before its start " + std::to_string(*start)};
  // start < size holds by now, so size is at least 1 and size - 1 cannot wrap: 900-5000 of 1000
  // bytes becomes 900-999.
  if (end > size - 1) end = size - 1;
  return ByteRange{*start, end};
}

}  // namespace app::general::web_server

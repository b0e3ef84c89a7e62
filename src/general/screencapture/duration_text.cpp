/*
 * Formats a duration in integer arithmetic, so no digit is lost to rounding: the largest unit that
 * leaves a whole part of at least one is chosen, and the remainder becomes the fraction.
 */
#include "general/screencapture/duration_text.hpp"

#include <cstdint>

namespace app::general::screencapture {

namespace {
// whole + "." + fraction (fraction_digits wide, trailing zeros removed) + unit.
std::string decimal(std::uint64_t whole, std::uint64_t fraction, int fraction_digits, const char* unit) {
  std::string text = std::to_string(whole);
  if (fraction != 0) {
    std::string digits = std::to_string(fraction);
    // Leading zeros must be restored before trailing ones go: 12,034,000 ns leaves the remainder
    // 34000, padded to "034000" and trimmed to "034", hence "12.034ms".
    digits.insert(0, static_cast<std::size_t>(fraction_digits) - digits.size(), '0');
    while (!digits.empty() && digits.back() == '0') digits.pop_back();
    text += "." + digits;
  }
  return text + unit;
}
}  // namespace

std::string duration_text(std::chrono::nanoseconds elapsed) {
  // A negative duration counts as zero and gives "0ns".
  const auto ns = static_cast<std::uint64_t>(elapsed.count() < 0 ? 0 : elapsed.count());
  if (ns >= 1'000'000'000) return decimal(ns / 1'000'000'000, ns % 1'000'000'000, 9, "s");
  if (ns >= 1'000'000) return decimal(ns / 1'000'000, ns % 1'000'000, 6, "ms");
  if (ns >= 1'000) return decimal(ns / 1'000, ns % 1'000, 3, "µs");
  return std::to_string(ns) + "ns";
}

}  // namespace app::general::screencapture

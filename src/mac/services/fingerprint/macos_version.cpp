/*
 * Compares a dotted version with a fixed reference: numbers() splits it into integers and
 * version_after_10_12_3() compares them from left to right.
 */
#include "mac/services/fingerprint/macos_version.hpp"

#include <array>
#include <charconv>
#include <cstdint>
#include <vector>

namespace app::mac::services::fingerprint {
namespace {

// A whole piece as a signed 32-bit number (an optional sign, then digits), else 0.
std::int32_t number_or_zero(std::string_view piece) {
  // from_chars accepts "-" but not "+", so the plus is removed by hand; "+-5" must then be refused
  // or it would read as -5.
  if (!piece.empty() && piece.front() == '+') {
    piece.remove_prefix(1);
    if (!piece.empty() && piece.front() == '-') return 0;
  }
  std::int32_t value = 0;
  const auto [end, ec] = std::from_chars(piece.data(), piece.data() + piece.size(), value);
  if (piece.empty() || ec != std::errc() || end != piece.data() + piece.size()) return 0;
  return value;
}

std::vector<std::int32_t> numbers(std::string_view version) {
  std::vector<std::int32_t> out;
  for (;;) {
    const std::size_t dot = version.find('.');
    out.push_back(number_or_zero(version.substr(0, dot)));
    if (dot == std::string_view::npos) return out;
    version.remove_prefix(dot + 1);
  }
}

}  // namespace

bool version_after_10_12_3(std::string_view version) {
  constexpr std::array<std::int32_t, 3> kReference = {10, 12, 3};
  const auto parts = numbers(version);
  for (std::size_t i = 0; i < kReference.size(); ++i) {
    const std::int32_t part = i < parts.size() ? parts[i] : 0;
    // The first difference decides: "11.0" wins at 11 against 10, "10.12.4" at 4 against 3. Equal
    // versions reach the final false.
    if (part != kReference[i]) return part > kReference[i];
  }
  return false;
}

}  // namespace app::mac::services::fingerprint

#pragma once
// Reading numbers out of tool texts and writing floating-point values back as text.
// Integers follow the strict decimal grammar: an optional '+' or '-', then one or more
// ASCII digits, nothing else, within the type's range. Digit runs are searched with the
// Unicode decimal-digit class, so a run of non-ASCII digits is found but does not read.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "general/text.hpp"

namespace app::mac::utils {

std::optional<std::int32_t> parse_i32(std::string_view text);
std::optional<std::int64_t> parse_i64(std::string_view text);

// A decimal number ("87", "-1.5", ".5", "5.", "1e3", "inf", "NaN"), rounded to 32 bits;
// an out-of-range magnitude becomes infinity or zero.
std::optional<float> parse_f32(std::string_view text);

// The first run of decimal digits in the text (regular expression \d+), if any.
std::optional<std::string_view> first_digit_run(std::string_view text);

// The first "<digits>.<digits>" in the text (regular expression (\d+\.\d+)), if any.
std::optional<std::string_view> first_decimal_number(std::string_view text);

// Shortest text that reads back as the same 32-bit value, never in exponent form
// ("13.98", "72", "-3", "NaN", "inf").
std::string shortest_decimal(float value);

// The value with exactly `decimals` digits after the point ("14.0", "13.37").
std::string fixed_decimals(float value, int decimals);

// The text with every occurrence of `what` removed.
std::string remove_all(std::string_view text, std::string_view what);

using general::contains;

}  // namespace app::mac::utils

#pragma once
// Reading a decimal number from text the way std::from_chars does, whatever the process's
// locale (the window toolkit sets the user's, whose decimal point may be a comma).
#include <optional>
#include <string_view>

namespace app::general {

// The whole text as a double: an optional "-", digits with an optional point and exponent,
// or "inf", "infinity", "nan" (any case); no blanks, no "+", nothing after the number.
// Nothing when the text is not such a number or its value is out of range.
std::optional<double> parse_double(std::string_view text);

// The same, read with the classic locale's stream instead of std::from_chars (which the C++
// library of macOS lacks for floating-point types); parse_double uses it there.
std::optional<double> parse_double_with_stream(std::string_view text);

}  // namespace app::general

#pragma once
// Small text helpers shared by every layer (ASCII rules only: the texts are tool output,
// keys, URLs and names compared without regard to case).
#include <string>
#include <string_view>

namespace app::general {

// The text with A-Z turned into a-z; other bytes (UTF-8 included) unchanged.
std::string lower(std::string_view text);

bool contains(std::string_view text, std::string_view part);

// The text without leading and trailing blanks: space, tab, carriage return and line feed
// (the white space of XML, and what surrounds values in the tools' line output).
std::string_view trim_blanks(std::string_view text);

// The text with every occurrence of `from` replaced by `to` (replacements are not rescanned).
std::string replace_all(std::string_view text, std::string_view from, std::string_view to);

// The value of one hexadecimal digit, or -1.
int hex_value(char c);

}  // namespace app::general

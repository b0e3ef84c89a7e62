#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace app::general {

// The length of the well-formed UTF-8 sequence that starts at `at`, or 0 when the bytes
// there are not one (or `at` is past the end).
std::size_t utf8_sequence_length(std::string_view bytes, std::size_t at);

// True when the bytes are well-formed UTF-8 (no overlongs, surrogates or values past U+10FFFF).
bool is_valid_utf8(std::string_view bytes);

// Appends one code point (at most U+10FFFF) in UTF-8.
void append_utf8(std::string& out, std::uint32_t code_point);

}  // namespace app::general

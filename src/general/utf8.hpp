#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace app::general {

// True when the bytes are well-formed UTF-8 (no overlongs, surrogates or values past U+10FFFF).
bool is_valid_utf8(std::string_view bytes);

// Appends one code point (at most U+10FFFF) in UTF-8.
void append_utf8(std::string& out, std::uint32_t code_point);

}  // namespace app::general

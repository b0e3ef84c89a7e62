#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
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

enum class ByteOrder { BigEndian, LittleEndian };
// What a surrogate without its partner becomes: U+FFFD, or the end of decoding.
enum class LoneSurrogate { Replace, Reject };

// UTF-16 code units (two bytes each; an odd last byte is ignored) as UTF-8, or nothing when
// a lone surrogate is met and `lone` is Reject.
std::optional<std::string> utf16_to_utf8(std::string_view bytes, ByteOrder order, LoneSurrogate lone);

}  // namespace app::general

#pragma once
// The single byte range of a Range header, read the way the audio server reads it:
// the text after "bytes=" holds "start-end", "start-" or "start"; several ranges, the
// suffix form "-count", and ranges that start past the end are refused.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "general/result.hpp"

namespace app::general::web_server {

struct ByteRange {
  std::uint64_t start = 0;
  std::uint64_t end = 0;  // inclusive, already limited to size - 1
  bool operator==(const ByteRange&) const = default;
};

// Reads an unsigned 64-bit decimal: digits only, optionally after one '+'; no spaces,
// nothing empty, no overflow.
std::optional<std::uint64_t> parse_decimal_u64(std::string_view text);

// The range of a file of `size` bytes that the header asks for, or why it is refused.
Result<ByteRange, std::string> parse_range(std::string_view header, std::uint64_t size);

}  // namespace app::general::web_server

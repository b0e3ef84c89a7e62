// The audio server's Range reading on arbitrary header bytes and file sizes: a range it
// accepts always lies inside the file.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "general/web_server/range_parser.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::uint64_t file_size = 0;
  if (size >= 2) {
    // The first two bytes pick a file size, small ones included.
    file_size = (std::uint64_t(data[0]) << 8 | data[1]) * (data[0] & 0x80 ? 1'000'003ull : 1ull);
    data += 2;
    size -= 2;
  }
  const std::string_view header(reinterpret_cast<const char*>(data), size);
  const auto range = app::general::web_server::parse_range(header, file_size);
  if (range && !(range->start <= range->end && range->end < file_size)) std::abort();
  return 0;
}

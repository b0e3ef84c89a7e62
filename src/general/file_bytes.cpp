/*
 * Reads a file in binary mode, so line ends stay untouched; an empty file gives an empty text, not
 * nothing.
 */
#include "general/file_bytes.hpp"

#include <fstream>
#include <iterator>

namespace app::general {

std::optional<std::string> read_file_bytes(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) return std::nullopt;
  return bytes;
}

}  // namespace app::general

/*
 * Finds a content type by taking the text after the last dot, lowering its ASCII letters and
 * scanning a small fixed table.
 */
#include "general/web_server/mime_types.hpp"

#include <algorithm>
#include <array>
#include <string>
#include <utility>

namespace app::general::web_server {

namespace {
// Keys must be lower case and without the dot, because only the file name's extension is lowered.
// The size must match the number of entries: a larger one would leave empty pairs at the end, and
// a name ending in a dot would then match an empty key.
constexpr std::array<std::pair<std::string_view, std::string_view>, 24> kTypes{{
    {"aac", "audio/aac"},      {"aif", "audio/aiff"},         {"aiff", "audio/aiff"},
    {"flac", "audio/flac"},    {"m4a", "audio/m4a"},          {"mid", "audio/midi"},
    {"mp3", "audio/mpeg"},     {"oga", "audio/ogg"},          {"ogg", "audio/ogg"},
    {"opus", "audio/opus"},    {"wav", "audio/wav"},          {"weba", "audio/webm"},
    {"mp4", "video/mp4"},      {"webm", "video/webm"},        {"json", "application/json"},
    {"txt", "text/plain"},     {"html", "text/html"},         {"css", "text/css"},
    {"js", "application/javascript"}, {"png", "image/png"}, {"jpg", "image/jpeg"},
    {"jpeg", "image/jpeg"},    {"svg", "image/svg+xml"},      {"gif", "image/gif"},
}};
}  // namespace

std::string_view content_type_for(std::string_view file_name) {
  constexpr std::string_view kUnknown = "application/octet-stream";
  const auto dot = file_name.rfind('.');
  // A leading dot names a hidden file, not an extension.
  if (dot == std::string_view::npos || dot == 0) return kUnknown;
  // "a.tar.MP3" gives "mp3" after lowering; "name." gives an empty extension, which equals no key.
  std::string extension(file_name.substr(dot + 1));
  std::transform(extension.begin(), extension.end(), extension.begin(),
                 [](unsigned char c) { return static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c); });
  for (const auto& [ext, type] : kTypes)
    if (ext == extension) return type;
  return kUnknown;
}

}  // namespace app::general::web_server

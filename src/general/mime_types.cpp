/*
 * Finds a content type by searching a small constant table from front to back for the lower-cased
 * text after the last dot of the file name. The page variant takes that answer and only adds a
 * charset to it, so a new table entry serves both.
 */
#include "general/mime_types.hpp"

#include <array>
#include <string>
#include <utility>

#include "general/text.hpp"

namespace app::general {

namespace {
// Keys are lower case and without a dot, because the lookup lowers the extension before comparing.
// Keep the count of 40 in step with the entries: a larger one would add empty pairs, and an empty
// key would match a name that ends in a dot.
constexpr std::array<std::pair<std::string_view, std::string_view>, 40> kTypes{{
    {"aac", "audio/aac"},        {"aif", "audio/aiff"},         {"aiff", "audio/aiff"},
    {"flac", "audio/flac"},      {"m4a", "audio/mp4"},          {"mid", "audio/midi"},
    {"mp3", "audio/mpeg"},       {"oga", "audio/ogg"},          {"ogg", "audio/ogg"},
    {"opus", "audio/opus"},      {"wav", "audio/wav"},          {"weba", "audio/webm"},
    {"mp4", "video/mp4"},        {"webm", "video/webm"},        {"json", "application/json"},
    {"map", "application/json"}, {"xml", "application/xml"},    {"wasm", "application/wasm"},
    {"webmanifest", "application/manifest+json"},               {"txt", "text/plain"},
    {"html", "text/html"},       {"htm", "text/html"},          {"css", "text/css"},
    {"js", "text/javascript"},   {"mjs", "text/javascript"},    {"png", "image/png"},
    {"jpg", "image/jpeg"},       {"jpeg", "image/jpeg"},        {"svg", "image/svg+xml"},
    {"gif", "image/gif"},        {"webp", "image/webp"},        {"ico", "image/x-icon"},
    {"woff", "font/woff"},       {"woff2", "font/woff2"},       {"ttf", "font/ttf"},
    {"otf", "font/otf"},         {"csv", "text/csv"},           {"pdf", "application/pdf"},
    {"jsonld", "application/ld+json"},                          {"bmp", "image/bmp"},
}};
}  // namespace

std::string_view content_type_for(std::string_view file_name) {
  constexpr std::string_view kUnknown = "application/octet-stream";
  // The folders go first, so that a dot in one of them is not taken for an extension: "a.b/readme"
  // becomes "readme", which has none.
  if (const auto slash = file_name.rfind('/'); slash != std::string_view::npos) file_name.remove_prefix(slash + 1);
  const auto dot = file_name.rfind('.');
  // A leading dot names a hidden file, not an extension.
  if (dot == std::string_view::npos || dot == 0) return kUnknown;
  // Just the last extension counts: "app.min.JS" gives "js".
  const std::string extension = lower(file_name.substr(dot + 1));
  for (const auto& [ext, type] : kTypes)
    if (ext == extension) return type;
  return kUnknown;
}

std::string page_content_type_for(std::string_view path) {
  std::string type(content_type_for(path));
  // Types such as application/json and image/svg+xml get no charset, text though they are.
  if (type.starts_with("text/")) type += "; charset=utf-8";
  return type;
}

}  // namespace app::general

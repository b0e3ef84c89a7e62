/*
 * Finds a content type by taking the extension from the last part of a path, lower-casing it and
 * searching a fixed table in order.
 */
#include "shell/mime_types.hpp"

#include <algorithm>
#include <array>
#include <cctype>
#include <utility>

namespace app::shell {
namespace {

// Keys are lower case and without the dot, as the lookup compares them exactly. Keep the size in
// step with the entries: too many do not compile, and too few leave empty pairs that a name ending
// in a dot would match.
constexpr std::array<std::pair<std::string_view, std::string_view>, 28> kTable{{
    {"html", "text/html; charset=utf-8"},
    {"htm", "text/html; charset=utf-8"},
    {"js", "text/javascript; charset=utf-8"},
    {"mjs", "text/javascript; charset=utf-8"},
    {"css", "text/css; charset=utf-8"},
    {"json", "application/json"},
    {"map", "application/json"},
    {"txt", "text/plain; charset=utf-8"},
    {"xml", "application/xml"},
    {"svg", "image/svg+xml"},
    {"png", "image/png"},
    {"jpg", "image/jpeg"},
    {"jpeg", "image/jpeg"},
    {"gif", "image/gif"},
    {"webp", "image/webp"},
    {"ico", "image/x-icon"},
    {"mp3", "audio/mpeg"},
    {"wav", "audio/wav"},
    {"ogg", "audio/ogg"},
    {"m4a", "audio/mp4"},
    {"mp4", "video/mp4"},
    {"webm", "video/webm"},
    {"woff", "font/woff"},
    {"woff2", "font/woff2"},
    {"ttf", "font/ttf"},
    {"otf", "font/otf"},
    {"wasm", "application/wasm"},
    {"webmanifest", "application/manifest+json"},
}};

}  // namespace

std::string mime_type_for(std::string_view path) {
  const auto slash = path.rfind('/');
  // Only the last component counts: "/v1.2/readme" has no extension, while "/a/app.min.JS" gives
  // "js".
  const auto name = slash == std::string_view::npos ? path : path.substr(slash + 1);
  const auto dot = name.rfind('.');
  if (dot == std::string_view::npos) return "application/octet-stream";
  std::string ext(name.substr(dot + 1));
  // Taken as unsigned char because tolower is undefined for negative values, which non-ASCII bytes
  // can be.
  std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
  for (const auto& [known, type] : kTable)
    if (known == ext) return std::string(type);
  return "application/octet-stream";
}

}  // namespace app::shell

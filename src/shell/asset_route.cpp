/*
 * Decodes and checks a raw request path, then chooses the asset through the caller's lookup. The
 * checks run on decoded text, so an escaped dot or NUL is judged like a plain one, and decoding is
 * done only once.
 */
#include "shell/asset_route.hpp"
#include "general/text.hpp"

#include <algorithm>

namespace app::shell {
namespace {

using general::hex_value;

constexpr std::string_view kIndex = "/index.html";

}  // namespace

std::optional<std::string> clean_request_path(std::string_view raw) {
  // Query and fragment never name a file.
  raw = raw.substr(0, raw.find_first_of("?#"));
  std::string path;
  for (std::size_t i = 0; i < raw.size(); ++i) {
    char c = raw[i];
    if (c == '%') {
      // Both hex digits must be present: in "a%4" the sign is at 1 and 1 + 2 reaches the size 3,
      // so it is refused.
      if (i + 2 >= raw.size()) return std::nullopt;
      const int hi = hex_value(raw[i + 1]), lo = hex_value(raw[i + 2]);
      if (hi < 0 || lo < 0) return std::nullopt;
      c = static_cast<char>(hi * 16 + lo);
      // An encoded separator would make one segment look like two.
      if (c == '/' || c == '\\') return std::nullopt;
      i += 2;
    }
    if (c == '\0' || c == '\\') return std::nullopt;
    path += c;
  }
  if (path.empty() || path.front() != '/') path.insert(path.begin(), '/');
  std::size_t start = 1;
  while (start <= path.size()) {
    const auto end = std::min(path.find('/', start), path.size());
    const auto segment = std::string_view(path).substr(start, end - start);
    // Whole segments are compared: "/a/%2e%2e/b" has become "/a/../b" and is refused, while a name
    // such as "..." passes.
    if (segment == ".." || segment == ".") return std::nullopt;
    start = end + 1;
  }
  return path;
}

std::optional<std::string> resolve_asset(std::string_view raw_path,
                                         const std::function<bool(std::string_view)>& has_asset) {
  auto path = clean_request_path(raw_path);
  if (!path) return std::nullopt;
  if (*path == "/") return has_asset(kIndex) ? std::optional<std::string>(kIndex) : std::nullopt;
  if (path->back() != '/' && has_asset(*path)) return path;
  // "/inspection/keyboard" falls back to the index, but a missing "/a/b.js" gets nothing, so no
  // script request is answered with HTML.
  const auto last = path->substr(path->rfind('/') + 1);
  if (last.find('.') != std::string::npos) return std::nullopt;
  return has_asset(kIndex) ? std::optional<std::string>(kIndex) : std::nullopt;
}

}  // namespace app::shell

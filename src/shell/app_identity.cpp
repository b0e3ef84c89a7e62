#include "shell/app_identity.hpp"

namespace app::shell {

bool is_app_url(std::string_view url) {
  const std::string prefix = std::string(kPageOrigin) + "/";
  return url == kPageOrigin || url.starts_with(prefix);
}

std::string app_url_for(std::string_view page) {
  if (page.empty()) return std::string(kPageOrigin) + "/";
  if (is_app_url(page)) return std::string(page);
  // "//host/x" is another origin, and so is anything with a scheme before its first slash.
  if (page.substr(0, 2) == "//" || page.find('\\') != std::string_view::npos) return {};
  const auto colon = page.find(':');
  const auto slash = page.find('/');
  if (colon != std::string_view::npos && (slash == std::string_view::npos || colon < slash)) return {};
  std::string url(kPageOrigin);
  if (page.front() != '/') url += '/';
  url += page;
  return url;
}

}  // namespace app::shell

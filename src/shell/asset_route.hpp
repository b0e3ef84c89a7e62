#pragma once
// Which embedded file answers a page request: the file itself, "index.html" for the
// root and for every front-end route (a last segment without an extension), nothing
// otherwise. Paths that try to leave the asset set ("..", encoded slashes, NUL) get nothing.
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace app::shell {

// The request path percent-decoded and checked: "/a/b.js"; nullopt when unsafe.
std::optional<std::string> clean_request_path(std::string_view raw_path);

std::optional<std::string> resolve_asset(std::string_view raw_path,
                                         const std::function<bool(std::string_view asset)>& has_asset);

}  // namespace app::shell

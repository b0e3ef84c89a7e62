#pragma once
// Content type of an embedded file, by its extension.
#include <string>
#include <string_view>

namespace app::shell {

// "text/html; charset=utf-8" for "/index.html"; "application/octet-stream" when unknown.
std::string mime_type_for(std::string_view path);

}  // namespace app::shell

#pragma once
// Content types of served files by file-name extension.
#include <string_view>

namespace app::general::web_server {

// The registered type of the file name's extension (case-insensitive), or
// "application/octet-stream" for a name without an extension or with an unknown one.
std::string_view content_type_for(std::string_view file_name);

}  // namespace app::general::web_server

#pragma once
// Content types of files by file-name extension, for the embedded pages and the audio server.
#include <string>
#include <string_view>

namespace app::general {

// The registered type of the extension of a file name or path (case-insensitive), or
// "application/octet-stream" for a name without an extension or with an unknown one.
std::string_view content_type_for(std::string_view file_name);

// The same with "; charset=utf-8" for text types, as pages are served:
// "text/html; charset=utf-8" for "/index.html".
std::string page_content_type_for(std::string_view path);

}  // namespace app::general

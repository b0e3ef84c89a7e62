#pragma once
// Whether a path stays inside a folder: the one containment rule of page file access and
// of the audio server.
#include <filesystem>

namespace app::general {

// True when `candidate` names an entry strictly below `folder`. Both are absolute paths
// whose links are already resolved (canonical forms); they are compared component by
// component. Empty components (a trailing separator) name nothing and are skipped; the
// folder itself is not inside; a "." or ".." component in either path refuses it, and so
// does a relative path.
bool is_strictly_inside(const std::filesystem::path& folder, const std::filesystem::path& candidate);

}  // namespace app::general

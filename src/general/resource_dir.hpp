#pragma once
// The program's resource folder: KELVRA_RESOURCE_DIR when set, else the installed share folder.
#include <filesystem>
#include <optional>

namespace app::general {

std::optional<std::filesystem::path> resource_dir();

}  // namespace app::general

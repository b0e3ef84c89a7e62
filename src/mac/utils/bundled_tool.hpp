#pragma once
// Tools that ship beside the program (smartctl) are started from the program's own
// folder; KELVRA_TOOL_DIR names another folder for development and tests.
#include <filesystem>
#include <string_view>

namespace app::mac::utils {

// The folder searched for bundled tools.
std::filesystem::path bundled_tool_dir();

// The full path of one bundled tool.
std::filesystem::path bundled_tool_path(std::string_view name);

}  // namespace app::mac::utils

#pragma once
// Whole-file reads for the few places that load a small file at once.
#include <filesystem>
#include <optional>
#include <string>

namespace app::general {

// The file's bytes, or nothing when it cannot be opened or read.
std::optional<std::string> read_file_bytes(const std::filesystem::path& file);

}  // namespace app::general

#pragma once
// Whole-file replacement that a crash cannot tear: the bytes go to a temporary file beside
// the target, are flushed to disk, and the temporary file is renamed over the target. A
// reader sees the old file or the new one, never a mix; a temporary file left by a crash is
// never read. The folder is not flushed after the rename (a flush costs as much as the
// file's): after a power cut the file may be the one before, never a torn one.
#include <filesystem>
#include <string_view>

#include "general/error.hpp"

namespace app::general {

// The temporary file that write_file_atomically uses for `file` (one per target: callers
// serialise their writes of one target).
std::filesystem::path atomic_temp_path(const std::filesystem::path& file);

// Writes `bytes` as the whole new content of `file` (owner read and write only), creating
// its folder where needed. IoError names the step and the operating system's reason.
VResult<Unit> write_file_atomically(const std::filesystem::path& file, std::string_view bytes);

}  // namespace app::general

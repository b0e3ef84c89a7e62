#pragma once
// The file interface of the pages: paths relative to the resource folder (or to the
// per-user data folder of the bundle identifier), refused outside it.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "general/result.hpp"
#include "shell/path_scope.hpp"

namespace app::shell {

using FileResult = Result<std::string, std::string>;

// Where a write puts its bytes: replacing the whole file (created when missing), after the end
// of an existing regular file, or over an existing regular file from an offset no further than
// its end (so a write never leaves a hole).
struct WritePlace {
  enum class Kind { Replace, Append, At };
  Kind kind = Kind::Replace;
  std::uint64_t offset = 0;  // for At

  static WritePlace replace() { return {}; }
  static WritePlace append() { return {Kind::Append, 0}; }
  static WritePlace at(std::uint64_t offset) { return {Kind::At, offset}; }
};

// The largest file a page may read or make. The station's largest files are a microphone
// recording (16-bit PCM WAV, two channels at up to 96 kHz: 384 kB a second, so about 5.8
// minutes of a speaker test fit, 11.6 at 48 kHz) and a PNG snapshot of a whole screen (a
// 6K display's 6016 x 3384 pixels take 81 MB uncompressed); the station log moves aside at
// 16 MiB. A read needs several times the file's size in memory on its way to the page.
inline constexpr std::uint64_t kMaxPageFileBytes = 128ull << 20;

struct PageFileRules {
  std::uint64_t max_file_bytes = kMaxPageFileBytes;
  // Files a page may neither write nor remove, nor remove a folder that holds them (the
  // open log file: its folder and the file itself).
  std::vector<std::filesystem::path> kept_files;
};

class PageFiles {
 public:
  explicit PageFiles(PathScope scope, PageFileRules rules = {}) : scope_(std::move(scope)), rules_(std::move(rules)) {}

  Result<bool, std::string> exists(std::string_view path) const;
  FileResult read(std::string_view path) const;  // the bytes; refused past the size limit
  // Writes the bytes where `place` says; owner_only gives the file mode 0600. Refused when
  // the file would grow past the size limit.
  Result<Unit, std::string> write(std::string_view path, std::string_view bytes, bool owner_only,
                                  WritePlace place = WritePlace::replace()) const;
  Result<Unit, std::string> mkdir(std::string_view path, bool recursive) const;
  Result<Unit, std::string> remove(std::string_view path, bool recursive) const;
  // Gives a regular file a new name; refused when something already has that name (nothing is
  // replaced) or when the file is anything but a regular file (a link, a folder).
  Result<Unit, std::string> rename(std::string_view from, std::string_view to) const;

  const PathScope& scope() const { return scope_; }

 private:
  // Why `target` may not be written (or, with `or_holds`, removed): it is a kept file or,
  // for removal, a folder that holds one.
  std::optional<std::string> kept(const std::filesystem::path& target, bool or_holds) const;

  PathScope scope_;
  PageFileRules rules_;
};

// The per-user data folder: $XDG_DATA_HOME or ~/.local/share, then the bundle identifier.
std::filesystem::path user_data_dir();

}  // namespace app::shell

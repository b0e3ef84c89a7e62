#pragma once
// The file interface of the pages: paths relative to the resource folder (or to the
// per-user data folder of the bundle identifier), refused outside it.
#include <cstdint>
#include <string>
#include <string_view>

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

class PageFiles {
 public:
  explicit PageFiles(PathScope scope) : scope_(std::move(scope)) {}

  Result<bool, std::string> exists(std::string_view path) const;
  FileResult read(std::string_view path) const;  // the bytes
  // Writes the bytes where `place` says; owner_only gives the file mode 0600.
  Result<Unit, std::string> write(std::string_view path, std::string_view bytes, bool owner_only,
                                  WritePlace place = WritePlace::replace()) const;
  Result<Unit, std::string> mkdir(std::string_view path, bool recursive) const;
  Result<Unit, std::string> remove(std::string_view path, bool recursive) const;
  // Gives a regular file a new name; refused when something already has that name (nothing is
  // replaced) or when the file is anything but a regular file (a link, a folder).
  Result<Unit, std::string> rename(std::string_view from, std::string_view to) const;

  const PathScope& scope() const { return scope_; }

 private:
  PathScope scope_;
};

// The per-user data folder: $XDG_DATA_HOME or ~/.local/share, then the bundle identifier.
std::filesystem::path user_data_dir();

}  // namespace app::shell

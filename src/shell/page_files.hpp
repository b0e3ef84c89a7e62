#pragma once
// The file interface of the pages: paths relative to the resource folder (or to the
// per-user data folder of the bundle identifier), refused outside it.
#include <string>
#include <string_view>

#include "general/result.hpp"
#include "shell/path_scope.hpp"

namespace app::shell {

using FileResult = Result<std::string, std::string>;

class PageFiles {
 public:
  explicit PageFiles(PathScope scope) : scope_(std::move(scope)) {}

  Result<bool, std::string> exists(std::string_view path) const;
  FileResult read(std::string_view path) const;  // the bytes
  // Replaces the file's content; owner_only gives it mode 0600.
  Result<Unit, std::string> write(std::string_view path, std::string_view bytes, bool owner_only) const;
  Result<Unit, std::string> mkdir(std::string_view path, bool recursive) const;
  Result<Unit, std::string> remove(std::string_view path, bool recursive) const;

  const PathScope& scope() const { return scope_; }

 private:
  PathScope scope_;
};

// The per-user data folder: $XDG_DATA_HOME or ~/.local/share, then the bundle identifier.
std::filesystem::path user_data_dir();

}  // namespace app::shell

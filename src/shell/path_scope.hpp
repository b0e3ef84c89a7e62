#pragma once
// Page file access stays inside one base folder: a path given by a page is relative to
// the base, and anything that resolves outside it (an absolute path, "..", a symbolic
// link that leads out) is refused before the disk is touched.
#include <filesystem>
#include <string>
#include <string_view>

#include "general/result.hpp"

namespace app::shell {

class PathScope {
 public:
  explicit PathScope(std::filesystem::path base) : base_(std::move(base)) {}

  const std::filesystem::path& base() const { return base_; }

  // The real path (links resolved) of `relative` below the base, or why it is refused.
  // The base itself is never a valid target.
  Result<std::filesystem::path, std::string> resolve(std::string_view relative) const;

  // The entry itself that `relative` names: its folder's real path followed by its own
  // name, so that a symbolic link in the last place is the link, not what it leads to
  // (what removal acts on). Refused in every case where resolve() refuses.
  Result<std::filesystem::path, std::string> resolve_entry(std::string_view relative) const;

 private:
  std::filesystem::path base_;
};

}  // namespace app::shell

#pragma once
// The folders the application scan and the removal work on. The station uses the
// defaults; tests point them at temporary trees.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace app::mac::services::application {

inline constexpr std::string_view kModule = "app::mac::services::application";

struct ApplicationFolders {
  // Scanned for bundles, in order: "/Applications", then $HOME + "/Applications"; the
  // defaults put $KELVRA_SYSTEM_ROOT (when set) before "/Applications" and the system Library.
  std::vector<std::string> scanned;
  // The user's home ($HOME; empty text when unset): its Library holds leftovers and containers.
  std::string home;
  // Prefix of the system-level Library folders ("" = the root, giving "/Library/...").
  std::string system_root;

  static ApplicationFolders defaults();
};

}  // namespace app::mac::services::application

/*
 * Chooses the folder anew on each call without checking that it exists; both branches return a
 * value.
 */
#include "general/resource_dir.hpp"

#include <cstdlib>

#ifndef KELVRA_INSTALLED_SHARE_DIR
#define KELVRA_INSTALLED_SHARE_DIR "/usr/local/share/kelvra"
#endif

namespace app::general {

std::optional<std::filesystem::path> resource_dir() {
  // A variable set to empty text counts as unset.
  if (const char* dir = std::getenv("KELVRA_RESOURCE_DIR"); dir && *dir) return std::filesystem::path(dir);
  return std::filesystem::path(KELVRA_INSTALLED_SHARE_DIR);
}

}  // namespace app::general

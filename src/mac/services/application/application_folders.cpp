#include "mac/services/application/application_folders.hpp"

#include <cstdlib>

namespace app::mac::services::application {

ApplicationFolders ApplicationFolders::defaults() {
  ApplicationFolders folders;
  // KELVRA_SYSTEM_ROOT stands in for the file system root (tests, demo of a sample Mac).
  const char* root = std::getenv("KELVRA_SYSTEM_ROOT");
  folders.system_root = root ? root : "";
  folders.scanned.push_back(folders.system_root + "/Applications");
  const char* home = std::getenv("HOME");
  if (home) folders.scanned.push_back(std::string(home) + "/Applications");
  folders.home = home ? home : "";
  return folders;
}

}  // namespace app::mac::services::application

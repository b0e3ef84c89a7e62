#include "mac/services/application/application_folders.hpp"

#include <cstdlib>

namespace app::mac::services::application {

ApplicationFolders ApplicationFolders::defaults() {
  ApplicationFolders folders;
  folders.scanned.push_back("/Applications");
  const char* home = std::getenv("HOME");
  if (home) folders.scanned.push_back(std::string(home) + "/Applications");
  folders.home = home ? home : "";
  return folders;
}

}  // namespace app::mac::services::application

#pragma once
// Removal of one installed application: stop it, delete its bundle with administrator
// rights (the system asks for the password), then delete its Library leftovers.
#include <string>

#include "business_object/application_bo.hpp"
#include "mac/services/application/application_folders.hpp"

namespace app::mac::services::application {

struct UninstallService {
  // True once the removal has run (whatever the password prompt's outcome); false when
  // the record has no bundle path that the scan would list, or osascript cannot start.
  static bool run_uninstaller(const business_object::ApplicationBOModel& app,
                              const ApplicationFolders& folders = ApplicationFolders::defaults());
};

// A pkill pattern that matches `text` literally (extended regular expression).
std::string literal_pattern(const std::string& text);

// True when `path` is "<scanned folder>/<name>.app" for one of the scanned folders, with a
// plain single-component name: only what the scan lists may be removed.
bool is_listed_bundle_path(const std::string& path, const ApplicationFolders& folders);

}  // namespace app::mac::services::application

#pragma once
// ApplicationService: the applications a user installed, for the software dialog.
#include <filesystem>
#include <optional>
#include <string_view>
#include <vector>

#include "business_object/application_bo.hpp"
#include "mac/services/application/application_folders.hpp"

namespace app::mac::services::application {

struct ApplicationService {
  // Scans the direct entries of each scanned folder, in order, for ".app" bundles and
  // leaves out the system's own applications. Never fails: unreadable folders, entries
  // and files only drop entries or leave fields empty.
  static std::vector<business_object::ApplicationBOModel> get_applications(
      const ApplicationFolders& folders = ApplicationFolders::defaults());

  // The display name in the bundle's "<localisation>.lproj/InfoPlist.strings", or nothing.
  static std::optional<std::string> get_localized_name(const std::filesystem::path& bundle,
                                                       std::string_view localisation);
};

// The system's own applications: a path under an excluded folder, or an Apple identifier.
bool is_excluded_application(const business_object::ApplicationBOModel& record);

}  // namespace app::mac::services::application

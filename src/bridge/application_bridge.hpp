#pragma once
// Installed applications and their removal, as the commands answer them.
#include <string_view>
#include <vector>

#include "business_object/application_bo.hpp"
#include "mac/services/application/application_folders.hpp"

namespace app::bridge::application_bridge {

inline constexpr std::string_view kModule = "app::bridge::application_bridge";

struct ApplicationBridge {
  // The scan, logged as "applications: <list>".
  static std::vector<business_object::ApplicationBOModel> get_applications(
      const mac::services::application::ApplicationFolders& folders =
          mac::services::application::ApplicationFolders::defaults());

  // The removal, logged as "uninstall id: <record>, result: <true|false>".
  static bool run_uninstaller(const business_object::ApplicationBOModel& app,
                              const mac::services::application::ApplicationFolders& folders =
                                  mac::services::application::ApplicationFolders::defaults());
};

}  // namespace app::bridge::application_bridge

/*
 * Passes application requests on to the mac services and logs each outcome before returning it
 * unchanged. Both calls hand the caller's folders through, so the scan and the removal work on the
 * same places when given the same value.
 */
#include "bridge/application_bridge.hpp"

#include "general/log.hpp"
#include "mac/services/application/application_service.hpp"
#include "mac/services/application/uninstall_service.hpp"
#include "record/record_dump.hpp"

namespace app::bridge::application_bridge {

using business_object::ApplicationBOModel;
using mac::services::application::ApplicationFolders;

std::vector<ApplicationBOModel> ApplicationBridge::get_applications(const ApplicationFolders& folders) {
  auto applications = mac::services::application::ApplicationService::get_applications(folders);
  log::info_dump(kModule, "applications: " + record::dump(applications));
  return applications;
}

bool ApplicationBridge::run_uninstaller(const ApplicationBOModel& app, const ApplicationFolders& folders) {
  const bool result = mac::services::application::UninstallService::run_uninstaller(app, folders);
  // Logged for either result, so a removal that returned false leaves a line too.
  log::info_dump(kModule, "uninstall id: " + record::dump(app) + ", result: " + (result ? "true" : "false"));
  return result;
}

}  // namespace app::bridge::application_bridge

#pragma once
// Application and operating-system facts for the pages. KELVRA_OS_TYPE and
// KELVRA_OS_VERSION override the OS facts (to present a sample Mac on Linux).
#include <nlohmann/json.hpp>

namespace app::shell {

// {appName, appVersion, osType, osVersion}
nlohmann::json app_facts();

}  // namespace app::shell

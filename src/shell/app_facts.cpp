/*
 * Reports the product name and version beside the system name and release from uname, where an
 * environment variable takes precedence over either OS fact.
 */
#include "shell/app_facts.hpp"

#include <sys/utsname.h>

#include <cstdlib>
#include <string>

#include "general/product_identity.hpp"

namespace app::shell {
namespace {
std::string env_or(const char* name, std::string fallback) {
  // A variable set to an empty text counts as unset.
  if (const char* v = std::getenv(name); v && *v) return v;
  return fallback;
}
}  // namespace

nlohmann::json app_facts() {
  struct utsname uts {};
  const bool known = ::uname(&uts) == 0;
  return {{"appName", std::string(general::kProductName)},
          {"appVersion", std::string(general::kVersion)},
          {"osType", env_or("KELVRA_OS_TYPE", known ? uts.sysname : "Linux")},
          {"osVersion", env_or("KELVRA_OS_VERSION", known ? uts.release : "")}};
}

}  // namespace app::shell

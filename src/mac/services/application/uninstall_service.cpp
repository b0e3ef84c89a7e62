#include "mac/services/application/uninstall_service.hpp"

#include <unistd.h>

#include <cstdlib>

#include "mac/services/application/app_caches.hpp"
#include "mac/utils/run_tool.hpp"

namespace app::mac::services::application {

namespace {

// Values reach AppleScript only as script arguments (argv), and reach the shell only
// through AppleScript's quoted form: no character of them is ever interpreted.
const std::vector<std::string> kQuitScript{
    "on run argv",
    "if (item 1 of argv) is not \"\" then tell application id (item 1 of argv) to quit",
    "delay 1",
    "do shell script \"pkill -9 -f -- \" & quoted form of (item 2 of argv)",
    "end run",
};
const std::vector<std::string> kRemoveScript{
    "on run argv",
    "do shell script \"rm -rf -- \" & quoted form of (item 1 of argv) with administrator privileges",
    "end run",
};

std::vector<std::string> script_arguments(const std::vector<std::string>& lines, const std::vector<std::string>& argv) {
  std::vector<std::string> args;
  for (const auto& line : lines) {
    args.push_back("-e");
    args.push_back(line);
  }
  args.insert(args.end(), argv.begin(), argv.end());
  return args;
}

// Whether a program can be started: an executable file on the search path.
bool is_startable(const std::string& program) {
  const char* path = std::getenv("PATH");
  std::string_view rest = path ? path : "";
  while (true) {
    const auto colon = rest.find(':');
    std::string folder(rest.substr(0, colon));
    if (folder.empty()) folder = ".";
    if (::access((folder + "/" + program).c_str(), X_OK) == 0) return true;
    if (colon == std::string_view::npos) return false;
    rest.remove_prefix(colon + 1);
  }
}

// Processes are ended by identifier only when it can name one application: a bundle
// identifier of at least three characters with a dot ("com.vendor.app"). An empty or
// short one would match nearly every command line, one starting with "-" could pass for
// an option, and a NUL would cut it short on its way to the tool.
bool usable_identifier(const std::string& id) {
  constexpr std::size_t kShortest = 3;
  return id.size() >= kShortest && id.front() != '-' && id.find('.') != std::string::npos &&
         id.find('\0') == std::string::npos;
}

void stop_application(const business_object::ApplicationBOModel& app, const ApplicationFolders& folders) {
  const bool id_usable = usable_identifier(app.id);
  if (id_usable) (void)utils::run_tool({"pkill", {"-f", "--", literal_pattern(app.id)}});
  // The forced kill follows the quit request: processes started from the bundle, or,
  // without a listed bundle path, those whose command line holds the identifier.
  std::string leftover;
  if (app.path && is_listed_bundle_path(*app.path, folders)) leftover = literal_pattern(*app.path + "/");
  else if (id_usable) leftover = literal_pattern(app.id);
  if (leftover.empty()) return;
  (void)utils::run_tool({"osascript", script_arguments(kQuitScript, {id_usable ? app.id : "", leftover})});
}

}  // namespace

std::string literal_pattern(const std::string& text) {
  std::string out;
  for (char c : text) {
    if (std::string_view("\\.[]()*+?{}|^$").find(c) != std::string_view::npos) out.push_back('\\');
    out.push_back(c);
  }
  return out;
}

bool is_listed_bundle_path(const std::string& path, const ApplicationFolders& folders) {
  for (const auto& folder : folders.scanned) {
    if (path.size() <= folder.size() + 1 || path.compare(0, folder.size(), folder) != 0 || path[folder.size()] != '/')
      continue;
    const std::string name = path.substr(folder.size() + 1);
    if (name.find('/') != std::string::npos || name.find('\0') != std::string::npos) continue;
    if (name.size() > 4 && name.compare(name.size() - 4, 4, ".app") == 0 && name.front() != '.') return true;
  }
  return false;
}

bool UninstallService::run_uninstaller(const business_object::ApplicationBOModel& app, const ApplicationFolders& folders) {
  stop_application(app, folders);
  if (!app.path || !is_listed_bundle_path(*app.path, folders)) return false;
  if (!is_startable("osascript")) return false;
  // The password prompt may be refused or cancelled: the outcome is not looked at.
  (void)utils::run_tool({"osascript", script_arguments(kRemoveScript, {*app.path})});
  clear_app_caches(app, folders);
  return true;
}

}  // namespace app::mac::services::application

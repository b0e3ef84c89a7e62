// The station's GUI entry: crash reporting, managed state, the window shell, the command
// dispatcher, the windows `main` and `splashscreen`, the setup hook, then the shell's event
// loop, from which the process exits when the application quits. Nothing here is tied to a
// platform: the shell (src/shell/window_shell.hpp) starts its own toolkit.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "general/crash_reporter.hpp"
#include "general/deployment.hpp"
#include "general/event_handler.hpp"
#include "general/log_config.hpp"
#include "general/product_identity.hpp"
#include "general/resource_dir.hpp"
#include "general/server_shutdown_slot.hpp"
#include "invoke/command_table.hpp"
#include "invoke/commands/usb_commands.hpp"
#include "invoke/dispatcher.hpp"
#include "shell/app_facts.hpp"
#include "shell/bridge_router.hpp"
#include "shell/content_policy.hpp"
#include "shell/page_files.hpp"
#include "shell/window_shell.hpp"

namespace {

using namespace app;

[[noreturn]] void fatal(const std::string& what) {
  std::fprintf(stderr, "kelvra: fatal: %s\n", what.c_str());
  std::fflush(nullptr);
  _exit(1);
}

// Runs once both windows exist and before the event loop: USB event listeners, then logging.
Result<Unit, std::string> setup(general::AppHandle& app_handle) {
  general::EventHandler::bootstrap(app_handle, {invoke::commands::get_usb_info});
  auto config = general::build_log_config(general::resource_dir());
  if (!config) return Err{"logging: " + config.error()};
  config->outputs.push_back(general::crash_breadcrumb_sink());
  general::install_log_config(*config);
  return Unit{};
}

}  // namespace

int main(int argc, char** argv) {
  // The only option: what WebKitWebDriver passes to drive the program.
  bool automation = false;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--automation") == 0) automation = true;
    else std::fprintf(stderr, "kelvra: ignoring unknown argument %s\n", argv[i]);
  }

  // 1-2. Release name and crash reporting; the guard is never destroyed.
  const auto& deployment = general::deployment();
  auto* crash_guard = new general::CrashReporterGuard(
      general::start_crash_reporter(deployment.crash_report_dsn, general::release_name(), general::resource_dir()));
  (void)crash_guard;

  // 3-5. Managed state, the window shell with its toolkit and embedded pages, the
  // dispatcher and the bridge behind it.
  auto* server_slot = new general::ServerShutdownSlot();
  const auto resources = general::resource_dir();
  if (!resources) fatal("no resource folder");

  std::vector<std::string> invalid_patterns;
  const shell::UrlAllowlist allowlist(deployment.allowed_url_patterns, &invalid_patterns);
  for (const auto& p : invalid_patterns) std::fprintf(stderr, "kelvra: ignoring allowed URL pattern %s\n", p.c_str());

  auto* app_shell = shell::start_window_shell(shell::WindowShell::Options{
                                                  automation, shell::app_facts(),
                                                  shell::content_security_policy(allowlist.csp_sources(),
                                                                                 deployment.oss_bucket_url)})
                        .release();
  auto* dispatcher = new invoke::CommandDispatcher(invoke::build_command_table(), invoke::CommandEnv{*app_shell, *server_slot});
  auto* router = new shell::BridgeRouter(
      shell::BridgeRouter::Config{*resources, shell::user_data_dir(), deployment.allowed_url_patterns,
                                  shell::kMaxBridgeMessageBytes, deployment.http_timeout_seconds,
                                  {general::log_file_path(*resources)}},
      *dispatcher,
      *app_shell);
  app_shell->attach(*router);

  // 6. The window table, main first.
  for (const auto& options : {shell::main_window_options(), shell::splash_window_options()}) {
    if (auto created = app_shell->create_window(options); !created)
      fatal("creating window " + options.label + ": " + created.error());
  }

  // 7. The setup hook.
  if (auto ready = setup(*app_shell); !ready) fatal("setup: " + ready.error());

  // 8. The event loop; the process ends from inside it when the last window closes.
  app_shell->run_event_loop();
  std::fflush(nullptr);
  _exit(0);
}

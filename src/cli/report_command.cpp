#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <iostream>

#include "cli/cli_commands.hpp"
#include "invoke/command_table.hpp"
#include "mac/utils/tool_run_share.hpp"
#include "report/display_lines.hpp"
#include "report/report_json.hpp"
#include "report/run_facts.hpp"
#include "report/terminal_text.hpp"
#include "shell/headless_app.hpp"

namespace app::cli {
namespace {

// Colours only for a person at a terminal (and never with NO_COLOR set).
bool colour_wanted() { return isatty(STDOUT_FILENO) && std::getenv("NO_COLOR") == nullptr; }

}  // namespace

int run_report(const std::vector<std::string>& args) {
  bool json = false;
  for (const auto& arg : args) {
    if (arg == "--json") {
      json = true;
    } else {
      std::fputs("usage: kelvra-cli report [--json]\n", stderr);
      return 64;
    }
  }
  shell::HeadlessApp app;
  general::ServerShutdownSlot server_slot;
  invoke::CommandDispatcher dispatcher(invoke::build_command_table(), invoke::CommandEnv{app, server_slot});
  // Several fact commands read the same tool output (the hardware profile, the power
  // report, ...): within the report each distinct tool run happens once.
  const mac::utils::ToolRunShare share;
  const report::FactRun run = report::run_fact_commands(dispatcher);
  dispatcher.join();
  if (json) std::cout << report::report_json(run.replies, run.total_ms).dump(2) << '\n';
  else std::cout << report::terminal_text(report::build_display_lines(report::Facts(run.replies)), colour_wanted());
  return 0;
}

}  // namespace app::cli

/*
 * Runs one command without windows: it parses the arguments, dispatches the command, blocks until
 * the reply arrives, then stops what the command started and prints the result. The exit status is
 * 64 for bad usage, 2 for a failed command and 0 for success.
 */
#include <cstdio>
#include <future>
#include <iostream>

#include "cli/cli_commands.hpp"
#include "shell/headless_app.hpp"
#include "invoke/command_table.hpp"

namespace app::cli {

int run_invoke(const std::vector<std::string>& args) {
  if (args.empty()) {
    std::fputs("usage: kelvra-cli invoke <command> [--args '<json object>']\n", stderr);
    return 64;
  }
  nlohmann::json arguments = nlohmann::json::object();
  // Starts at 1 because args[0] is the command name; a repeated --args replaces the earlier
  // object.
  for (std::size_t i = 1; i < args.size(); ++i) {
    if (args[i] == "--args" && i + 1 < args.size()) {
      // With exceptions turned off, a parse failure comes back as a discarded value instead of a
      // throw.
      arguments = nlohmann::json::parse(args[++i], nullptr, false);
      if (arguments.is_discarded()) {
        std::fputs("kelvra-cli: --args is not valid JSON\n", stderr);
        return 64;
      }
    } else {
      std::fprintf(stderr, "kelvra-cli: unexpected argument %s\n", args[i].c_str());
      return 64;
    }
  }

  // The app and the slot are declared before the dispatcher that is given them, so they are
  // destroyed after it.
  shell::HeadlessApp app;
  general::ServerShutdownSlot server_slot;
  invoke::CommandDispatcher dispatcher(invoke::build_command_table(), invoke::CommandEnv{app, server_slot});
  std::promise<invoke::Outcome> answered;
  auto reply = answered.get_future();
  dispatcher.invoke(args[0], arguments, invoke::CallerContext{"main"},
                    [&answered](invoke::Outcome outcome) { answered.set_value(std::move(outcome)); });
  // Blocks until the callback sets the promise, which can be done just once; a second set_value
  // would throw.
  invoke::Outcome outcome = reply.get();
  // Stop a server a command may have started, so the process can end.
  if (auto stop = server_slot.take()) (*stop)();
  dispatcher.join();
  if (!outcome) {
    std::cerr << outcome.error() << '\n';
    return 2;
  }
  // A command can succeed without a reply value, and then nothing is printed.
  if (outcome->has_value()) std::cout << **outcome << '\n';
  return 0;
}

}  // namespace app::cli

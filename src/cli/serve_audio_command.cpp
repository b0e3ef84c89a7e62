/*
 * Overrides the station configuration's port from the arguments, starts the server in a slot, then
 * blocks until SIGINT or SIGTERM and stops it through the same slot.
 */
#include <csignal>
#include <cstdio>
#include <string>

#include "cli/cli_commands.hpp"
#include "general/server_shutdown_slot.hpp"
#include "general/web_server/range_parser.hpp"
#include "general/web_server/server_control.hpp"

namespace app::cli {

int run_serve_audio(const std::vector<std::string>& args) {
  auto config = general::web_server::station_server_config();
  if (!config) {
    std::fputs("kelvra-cli: the resource folder is unknown\n", stderr);
    return 1;
  }
  for (std::size_t i = 0; i < args.size(); i += 2) {
    const bool has_value = args[i] == "--port" && i + 1 < args.size();
    // 65536 marks bad input, one past the largest port: an unknown option, a missing value and
    // unparsable text all end in the usage text.
    const std::uint64_t port = has_value ? general::web_server::parse_decimal_u64(args[i + 1]).value_or(65536) : 65536;
    if (port > 65535) {
      std::fputs("usage: kelvra-cli serve-audio [--port N]\n", stderr);
      return 64;
    }
    config->port = static_cast<std::uint16_t>(port);
  }
  // Interrupts are taken by sigwait below, in every thread the server starts.
  sigset_t interrupts;
  sigemptyset(&interrupts);
  sigaddset(&interrupts, SIGINT);
  sigaddset(&interrupts, SIGTERM);
  // Must come before start_server: new threads inherit this mask, and an unblocked SIGINT would
  // end the process before stop_server runs.
  pthread_sigmask(SIG_BLOCK, &interrupts, nullptr);

  general::ServerShutdownSlot slot;
  general::web_server::start_server(slot, std::move(*config));
  int received = 0;
  sigwait(&interrupts, &received);
  general::web_server::stop_server(slot);
  return 0;
}

}  // namespace app::cli

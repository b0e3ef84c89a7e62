// kelvra-cli: runs the station's back end without windows, so that every command can be
// checked from a shell. Replies go to standard output; log lines to standard error only.
#include <spdlog/sinks/stdout_color_sinks.h>

#include <cstdio>
#include <string>
#include <vector>

#include "cli/cli_commands.hpp"
#include "general/log.hpp"

namespace {

void usage() {
  std::fputs(
      "usage:\n"
      "  kelvra-cli invoke <command> [--args '<json object>']\n"
      "  kelvra-cli serve-audio [--port N]\n"
      "  kelvra-cli usb [--count N]\n"
      "  kelvra-cli report [--json]\n",
      stderr);
}

}  // namespace

int main(int argc, char** argv) {
  app::log::install({std::make_shared<spdlog::sinks::stderr_color_sink_mt>(spdlog::color_mode::automatic)},
                    app::log::Level::Info);
  if (argc < 2) {
    usage();
    return 64;
  }
  const std::string sub = argv[1];
  const std::vector<std::string> rest(argv + 2, argv + argc);
  if (sub == "invoke") return app::cli::run_invoke(rest);
  if (sub == "serve-audio") return app::cli::run_serve_audio(rest);
  if (sub == "usb") return app::cli::run_usb(rest);
  if (sub == "report") return app::cli::run_report(rest);
  usage();
  return 64;
}

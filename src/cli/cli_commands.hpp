#pragma once
// Sub-commands of kelvra-cli. Each returns the process exit status.
#include <string>
#include <vector>

namespace app::cli {

// invoke <command> [--args '<json object>']
int run_invoke(const std::vector<std::string>& args);

// serve-audio [--port N]: runs the loopback audio server until interrupted.
int run_serve_audio(const std::vector<std::string>& args);
// usb [--count N]: follows the USB monitor and prints each usb_data payload on a line.
int run_usb(const std::vector<std::string>& args);
// report [--json]: every fact command at once; the information panel's lines, or every
// reply with its time as one JSON object.
int run_report(const std::vector<std::string>& args);

}  // namespace app::cli

#pragma once
// The fact catalogue: the commands that read the machine's facts, in the order in which the
// main window issues them at start. Each is timed in the log, and `kelvra-cli report` runs
// them all at once and lists their replies in this order. The catalogue is
// src/invoke/fact_catalogue.json; the build compiles it in (cmake/fact_catalogue.cmake), the
// front end and the end-to-end helpers read the same file.
#include <span>
#include <string_view>

namespace app::invoke {

struct FactCommand {
  std::string_view command;  // the command's name
  std::string_view fact;     // the name of its fact in the main window's model
  std::string_view record;   // what its reply's data holds
  bool first_wave;           // issued by the main window at start
};

extern const std::span<const FactCommand> kFactCatalogue;

}  // namespace app::invoke

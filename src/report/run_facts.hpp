#pragma once
// Runs every fact command at once through the dispatcher, as the main window does at
// start, and collects each answer with its time.
#include <vector>

#include "invoke/dispatcher.hpp"
#include "report/fact_replies.hpp"

namespace app::report {

struct FactRun {
  std::vector<FactReply> replies;  // in the order of invoke::kFactCatalogue
  double total_ms = 0;
};

FactRun run_fact_commands(invoke::CommandDispatcher& dispatcher);

}  // namespace app::report

/*
 * Sends every catalogue command through the dispatcher and blocks until the last answer is in. The
 * result slots exist before the first call and each callback fills its own by index, so catalogue
 * order holds however the answers arrive. One mutex guards the slots and the pending count.
 */
#include "report/run_facts.hpp"

#include <chrono>
#include <condition_variable>
#include <mutex>

#include "invoke/fact_commands.hpp"

namespace app::report {

FactRun run_fact_commands(invoke::CommandDispatcher& dispatcher) {
  using Clock = std::chrono::steady_clock;
  const auto start = Clock::now();
  const auto ms_since_start = [start] {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
  };

  FactRun run;
  for (const auto& fact : invoke::kFactCatalogue) run.replies.push_back({std::string(fact.command), {}, {}, 0});
  std::mutex mutex;
  std::condition_variable answered;
  std::size_t pending = run.replies.size();

  // Synchronous commands answer inside invoke, so they are issued after every
  // asynchronous one is on its way.
  std::vector<std::size_t> order;
  for (const bool sync : {false, true})
    for (std::size_t i = 0; i < run.replies.size(); ++i) {
      // A command that is not in the table counts as not synchronous, so each index is queued in
      // exactly one of the two passes.
      const auto it = dispatcher.table().find(run.replies[i].command);
      if ((it != dispatcher.table().end() && it->second.mode == invoke::Mode::Sync) == sync) order.push_back(i);
    }
  for (const std::size_t i : order) {
    // The mutex is not held here: a synchronous answer locks it on this same thread and would
    // deadlock.
    dispatcher.invoke(run.replies[i].command, nlohmann::json::object(), invoke::CallerContext{"main"},
                      [&, i](invoke::Outcome outcome) {
                        std::lock_guard lock(mutex);
                        FactReply& reply = run.replies[i];
                        reply.ms = ms_since_start();
                        if (!outcome) reply.rejection = std::move(outcome).error();
                        else reply.reply = outcome->value_or("");
                        --pending;
                        // Notified under the lock, so the waiting function cannot return and
                        // destroy the condition variable during the call.
                        answered.notify_all();
                      });
  }
  std::unique_lock lock(mutex);
  answered.wait(lock, [&] { return pending == 0; });
  run.total_ms = ms_since_start();
  return run;
}

}  // namespace app::report

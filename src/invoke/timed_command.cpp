/*
 * Wraps a command so that its work is timed and logged, while its name, mode and argument decoding
 * stay as they were.
 */
#include "invoke/timed_command.hpp"

#include "general/log.hpp"
#include "invoke/commands/commands.hpp"
#include "mac/utils/probe_timing.hpp"

namespace app::invoke {

CommandDefinition timed_probe(CommandDefinition command) {
  // Moved out first, because the new closure takes this member's place and has to own the old one.
  auto prepare = std::move(command.prepare);
  command.prepare = [prepare = std::move(prepare), name = command.name](
                        const nlohmann::json& args,
                        CommandContext context) -> Result<std::function<Outcome()>, std::string> {
    auto work = prepare(args, std::move(context));
    // Rejected arguments pass through untimed, as no work will run.
    if (!work) return work;
    return std::function<Outcome()>([work = std::move(work).value(), name]() -> Outcome {
      // Opened just before the work on the thread that runs it, so time spent queued in the lane
      // is not counted.
      const mac::utils::ProbeTimingScope timing;
      Outcome outcome = work();
      // An Err outcome is logged too, but an exception from the work skips this line.
      log::info(commands::kModule, timing.summary(name));
      return outcome;
    });
  };
  return command;
}

}  // namespace app::invoke

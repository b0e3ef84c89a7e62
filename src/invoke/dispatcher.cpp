#include "invoke/dispatcher.hpp"

#include <memory>

#include "general/safe_text.hpp"

namespace app::invoke {
namespace {

// A handler is written to return errors as values; this net keeps a fault in one
// command from taking the station down.
Outcome run_guarded(const std::function<Outcome()>& work, const std::string& name) {
  try {
    return work();
  } catch (const std::exception& e) {
    return Err{"command " + name + " failed: " + e.what()};
  } catch (...) {
    return Err{"command " + name + " failed"};
  }
}

}  // namespace

CommandDispatcher::CommandDispatcher(CommandTable table, CommandEnv env, general::LaneBounds lanes)
    : table_(std::move(table)), env_(env), lanes_(lanes) {}

CommandDispatcher::~CommandDispatcher() { join(); }

void CommandDispatcher::join() { lanes_.join(); }

void CommandDispatcher::invoke(std::string_view name, const nlohmann::json& args, CallerContext caller,
                               Resolver resolve) {
  const auto it = table_.find(name);
  if (it == table_.end()) {
    // Only a short, escaped head of the name goes back: a page may send anything here.
    resolve(Err{"command " + general::refused_value(name) + " not found"});
    return;
  }
  const CommandDefinition& command = it->second;
  const std::string window = caller.window_label;
  auto prepared = command.prepare(args, CommandContext{env_, std::move(caller)});
  if (!prepared) {
    resolve(Err{std::move(prepared).error()});
    return;
  }
  if (command.mode == Mode::Sync) {
    resolve(run_guarded(*prepared, command.name));
    return;
  }
  // The resolver stays reachable here in case the lane refuses the work.
  auto answer = std::make_shared<Resolver>(std::move(resolve));
  auto accepted = lanes_.submit(window, [work = std::move(prepared).value(), answer, name = command.name] {
    (*answer)(run_guarded(work, name));
  });
  if (!accepted) (*answer)(Err{"command " + command.name + " refused: window " + accepted.error()});
}

}  // namespace app::invoke

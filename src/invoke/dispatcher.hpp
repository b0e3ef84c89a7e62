#pragma once
// The single invocation handler behind the page bridge: finds a command by exact
// name, decodes its arguments, runs it on the main thread (synchronous commands) or in
// the calling window's lane (asynchronous ones, general/caller_lanes.hpp) and answers
// through a resolver. Each window's asynchronous commands run on threads of their own:
// a command waiting on a slow tool, or a flood of calls from one window, never holds up
// another window's commands; past its lane's bounds a window's call is refused at once.
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

#include "general/app_handle.hpp"
#include "general/caller_lanes.hpp"
#include "general/result.hpp"
#include "general/server_shutdown_slot.hpp"

namespace app::invoke {

// The command's result: the envelope text, or nothing (set_log).
using Reply = std::optional<std::string>;
// A reply, or the rejection text the page's call fails with.
using Outcome = Result<Reply, std::string>;
// Called exactly once per invocation; from a worker thread for asynchronous commands.
using Resolver = std::function<void(Outcome)>;

// Arguments the shell supplies itself; never read from the page's argument object.
struct CallerContext {
  std::string window_label;
};

struct CommandEnv {
  general::AppHandle& app;
  general::ServerShutdownSlot& server_slot;
};

struct CommandContext {
  CommandEnv& env;
  CallerContext caller;
};

enum class Mode { Sync, Async };

struct CommandDefinition {
  std::string name;
  Mode mode = Mode::Async;
  // Decodes the arguments; the rejection text, or the work that answers the call.
  std::function<Result<std::function<Outcome()>, std::string>(const nlohmann::json& args, CommandContext context)>
      prepare;
};

using CommandTable = std::map<std::string, CommandDefinition, std::less<>>;

// One window's asynchronous commands: 4 running at once, so that a flood from one window
// leaves most of the CPU to the others on a machine of few cores (with 32 at once, 500 calls
// from a page held an unrelated command for a tenth to a quarter of a second on two cores;
// bench/command_lanes.sh). A command whose tool runs long steps aside (mac/utils/tool_process.hpp), so slow and
// hung tools never hold these places: up to 28 may stand aside, room for a first wave of
// slow profiler calls and for tools that hang until their time limit. 252 more wait their
// turn (a page has no reason to have more than a few dozen under way); past those a call is
// refused.
inline constexpr general::LaneBounds kCommandLanes{4, 28, 252};

class CommandDispatcher {
 public:
  CommandDispatcher(CommandTable table, CommandEnv env, general::LaneBounds lanes = kCommandLanes);
  ~CommandDispatcher();
  CommandDispatcher(const CommandDispatcher&) = delete;
  CommandDispatcher& operator=(const CommandDispatcher&) = delete;

  void invoke(std::string_view name, const nlohmann::json& args, CallerContext caller, Resolver resolve);

  // Waits until every asynchronous task has answered (end of run).
  void join();

  const CommandTable& table() const { return table_; }

 private:
  CommandTable table_;
  CommandEnv env_;
  general::CallerLanes lanes_;
};

}  // namespace app::invoke

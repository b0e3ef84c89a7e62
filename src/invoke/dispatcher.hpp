#pragma once
// The single invocation handler behind the page bridge: finds a command by exact
// name, decodes its arguments, runs it on the main thread (synchronous commands) or on
// the worker pool (asynchronous ones) and answers through a resolver.
#include <boost/asio/thread_pool.hpp>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

#include "general/result.hpp"
#include "general/server_shutdown_slot.hpp"
#include "general/app_handle.hpp"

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

class CommandDispatcher {
 public:
  CommandDispatcher(CommandTable table, CommandEnv env, std::size_t worker_threads = 8);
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
  boost::asio::thread_pool pool_;
};

}  // namespace app::invoke

#include "mac/utils/tool_run_share.hpp"

#include <future>
#include <map>
#include <memory>
#include <mutex>

#include "general/caller_lanes.hpp"
#include "mac/utils/tool_process.hpp"

namespace app::mac::utils {
namespace {

// Outputs of successful runs by command; an empty optional marks a failed run.
struct Runs {
  std::mutex mutex;
  std::map<std::string, std::shared_future<std::optional<std::string>>> by_command;
};

std::mutex g_share_mutex;
std::shared_ptr<Runs> g_share;

std::shared_ptr<Runs> live_share() {
  std::lock_guard lock(g_share_mutex);
  return g_share;
}

// The program and each argument, separated by NUL (which none of them may hold).
std::string key_of(const ToolCommand& command) {
  std::string key = command.program;
  for (const auto& arg : command.args) key.append(1, '\0').append(arg);
  return key;
}

}  // namespace

ToolRunShare::ToolRunShare() {
  std::lock_guard lock(g_share_mutex);
  g_share = std::make_shared<Runs>();
}

ToolRunShare::~ToolRunShare() {
  std::lock_guard lock(g_share_mutex);
  g_share.reset();
}

general::VResult<std::string> shared_tool_run(const ToolCommand& command,
                                              const std::function<general::VResult<std::string>()>& run) {
  const std::shared_ptr<Runs> runs = live_share();
  if (!runs) return run();
  const std::string key = key_of(command);
  std::promise<std::optional<std::string>> mine;
  std::shared_future<std::optional<std::string>> earlier;
  {
    std::lock_guard lock(runs->mutex);
    const auto found = runs->by_command.find(key);
    if (found == runs->by_command.end()) runs->by_command.emplace(key, mine.get_future().share());
    else earlier = found->second;
  }
  if (earlier.valid()) {
    // Waiting on another caller's run is waiting on its tool.
    if (earlier.wait_for(kStepAsideAfter) != std::future_status::ready) general::CallerLanes::step_aside();
    if (const std::optional<std::string>& output = earlier.get()) return *output;
    return run();
  }
  general::VResult<std::string> result = run();
  mine.set_value(result ? std::optional<std::string>(*result) : std::nullopt);
  return result;
}

}  // namespace app::mac::utils

#pragma once
// Runs page commands through a dispatcher as the page bridge does and waits for the answer.
#include <chrono>
#include <future>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "general/server_shutdown_slot.hpp"
#include "invoke/command_table.hpp"
#include "invoke/dispatcher.hpp"
#include "shell/headless_app.hpp"

namespace kelvra_test {

// Invokes one command from a window and waits for its outcome; a command that never
// answers becomes a rejection after a minute instead of a hung test.
inline app::invoke::Outcome call_command(app::invoke::CommandDispatcher& dispatcher, std::string_view name,
                                         const nlohmann::json& args = nlohmann::json::object(),
                                         std::string window = "main") {
  auto answered = std::make_shared<std::promise<app::invoke::Outcome>>();
  auto outcome = answered->get_future();
  dispatcher.invoke(name, args, app::invoke::CallerContext{std::move(window)},
                    [answered](app::invoke::Outcome o) { answered->set_value(std::move(o)); });
  if (outcome.wait_for(std::chrono::minutes(1)) != std::future_status::ready)
    return app::Err{"no answer from " + std::string(name) + " within a minute"};
  return outcome.get();
}

// The outcome as one text to compare: the reply, "<no reply>" or "rejected: <reason>".
inline std::string outcome_text(const app::invoke::Outcome& outcome) {
  if (!outcome) return "rejected: " + outcome.error();
  return outcome->value_or("<no reply>");
}

// A dispatcher over a command table (the station's unless given) behind a window-less app.
struct CommandHarness {
  CommandHarness() : CommandHarness(app::invoke::build_command_table()) {}
  explicit CommandHarness(app::invoke::CommandTable table,
                          app::general::LaneBounds lanes = app::invoke::kCommandLanes)
      : dispatcher(std::move(table), app::invoke::CommandEnv{app, slot}, lanes) {}

  app::invoke::Outcome call(std::string_view name, const nlohmann::json& args = nlohmann::json::object(),
                            std::string window = "main") {
    return call_command(dispatcher, name, args, std::move(window));
  }
  // The outcome as one text (outcome_text).
  std::string reply(std::string_view name, const nlohmann::json& args = nlohmann::json::object()) {
    return outcome_text(call(name, args));
  }

  app::shell::HeadlessApp app;
  app::general::ServerShutdownSlot slot;
  app::invoke::CommandDispatcher dispatcher;
};

}  // namespace kelvra_test

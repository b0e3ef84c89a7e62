/*
 * Registers two commands without arguments that run in the caller's lane and answer with a whole
 * model as the envelope's data.
 */
#include "bridge/auto_inspection_bridge.hpp"
#include "bridge/supported_bridge.hpp"
#include "invoke/command_builder.hpp"
#include "invoke/command_table.hpp"
#include "invoke/commands/commands.hpp"
#include "invoke/commands/probe_reply.hpp"

namespace app::invoke::commands {

void register_supported_commands(CommandTable& table) {
  add_command(table, make_command<>("get_supported_features", Mode::Async, {}, [](CommandContext&) {
                // The VResult is spelled out because probe_reply deduces T from a VResult
                // argument, and template deduction would not convert a bare model to one.
                return probe_reply("get_supported_features",
                                   general::VResult<business_object::SupportedBOModel>(
                                       bridge::SupportedBridge::get_supported_features()));
              }));
  // Occupies one lane place for its whole run, like any other asynchronous command, and replies
  // once, when the bridge call has returned.
  add_command(table, make_command<>("auto_inspection", Mode::Async, {}, [](CommandContext&) {
                return probe_reply("auto_inspection", general::VResult<business_object::AutoInspectionBOModel>(
                                                          bridge::AutoInspectionBridge::auto_inspection()));
              }));
}

}  // namespace app::invoke::commands

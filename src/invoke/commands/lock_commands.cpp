// Ownership locks: get_lock_status (never fails; what cannot be read is "unknown").
#include "bridge/lock_status_bridge.hpp"
#include "invoke/command_builder.hpp"
#include "invoke/command_table.hpp"
#include "invoke/commands/probe_reply.hpp"

namespace app::invoke::commands {

void register_lock_commands(CommandTable& table) {
  add_command(table, make_command<>("get_lock_status", Mode::Async, {}, [](CommandContext&) {
                return probe_reply("get_lock_status", general::VResult<business_object::LockStatusBOModel>(
                                                          bridge::lock_status_bridge::LockStatusBridge::get_lock_status()));
              }));
}

}  // namespace app::invoke::commands

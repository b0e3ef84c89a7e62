// Graphics and displays: get_graphics_card, get_monitor_info.
#include "bridge/graphics_card_bridge.hpp"
#include "bridge/monitor_info_bridge.hpp"
#include "invoke/command_builder.hpp"
#include "invoke/command_table.hpp"
#include "invoke/commands/probe_reply.hpp"

namespace app::invoke::commands {

void register_graphics_commands(CommandTable& table) {
  // The name is written twice, once for the table and once as the prefix of the log line and the
  // error text, so a rename has to change both.
  add_command(table, make_command<>("get_graphics_card", Mode::Async, {}, [](CommandContext&) {
                return probe_reply("get_graphics_card",
                                   bridge::graphics_card_bridge::GraphicsCardBridge::get_graphics_card());
              }));
  // Displays are probed by a command of their own, so an error here gives a 500 for them alone and
  // leaves the graphics card reply untouched.
  add_command(table, make_command<>("get_monitor_info", Mode::Async, {}, [](CommandContext&) {
                return probe_reply("get_monitor_info", bridge::monitor_info_bridge::MonitorInfoBridge::get_monitor_info());
              }));
}

}  // namespace app::invoke::commands

// Battery: get_battery_info, get_battery_is_charging (never fails, no log line of its own).
#include "bridge/battery_info_bridge.hpp"
#include "business_object/response_bo.hpp"
#include "invoke/command_builder.hpp"
#include "invoke/command_table.hpp"
#include "invoke/commands/probe_reply.hpp"

namespace app::invoke::commands {

void register_battery_commands(CommandTable& table) {
  // The probe runs in the calling window's lane, so a slow read holds up neither the main thread
  // nor another window.
  add_command(table, make_command<>("get_battery_info", Mode::Async, {}, [](CommandContext&) {
                return probe_reply("get_battery_info", bridge::battery_info_bridge::BatteryInfoBridge::get_battery_info());
              }));
  // A Sync command is resolved before invoke returns. The value goes straight into a success
  // envelope, without the error branch that probe_reply has.
  add_command(table, make_command<>("get_battery_is_charging", Mode::Sync, {}, [](CommandContext&) {
                return business_object::success_response(
                    bridge::battery_info_bridge::BatteryInfoBridge::get_battery_is_charging());
              }));
}

}  // namespace app::invoke::commands

/*
 * Registers the wireless probes, which answer through probe_reply from the caller's lane, and the
 * MAC address read, which answers at once on the invoking thread.
 */
#include "bridge/bluetooth_info_bridge.hpp"
#include "bridge/network_info_bridge.hpp"
#include "bridge/wifi_info_bridge.hpp"
#include "invoke/command_builder.hpp"
#include "invoke/command_table.hpp"
#include "invoke/commands/commands.hpp"
#include "invoke/commands/probe_reply.hpp"

namespace app::invoke::commands {

void register_network_commands(CommandTable& table) {
  add_command(table, make_command<>("get_wifi_info", Mode::Async, {}, [](CommandContext&) {
                return probe_reply("get_wifi_info", bridge::WIFIInfoBridge::get_wifi_info());
              }));
  add_command(table, make_command<>("get_bluetooth_info", Mode::Async, {}, [](CommandContext&) {
                return probe_reply("get_bluetooth_info", bridge::BluetoothInfoBridge::get_bluetooth_info());
              }));
  // Being Sync, the bridge call holds the invoking thread until it returns. The value is wrapped
  // directly, so this command has no 500 reply and writes no success line here.
  add_command(table, make_command<>("get_mac_address", Mode::Sync, {}, [](CommandContext&) {
                return business_object::success_response(bridge::NetworkInfoBridge::get_mac_address());
              }));
}

}  // namespace app::invoke::commands

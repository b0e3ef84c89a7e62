// Machine identity: get_device_info, get_os_info, get_cpu_info, get_memory_info.
#include "bridge/cpu_info_bridge.hpp"
#include "bridge/device_info_bridge.hpp"
#include "bridge/memory_info_bridge.hpp"
#include "bridge/os_info_bridge.hpp"
#include "invoke/command_builder.hpp"
#include "invoke/command_table.hpp"
#include "invoke/commands/probe_reply.hpp"

namespace app::invoke::commands {

// The probes share no state and run in the caller's lane, by default up to 4 at once, so their
// replies can arrive in any order and none may rely on another having finished.
void register_identity_commands(CommandTable& table) {
  add_command(table, make_command<>("get_device_info", Mode::Async, {}, [](CommandContext&) {
                return probe_reply("get_device_info", bridge::device_info_bridge::DeviceInfoBridge::get_device_info());
              }));
  // An error value with the display text "x" is still an answered call: the envelope has code 500
  // and the message "get_os_info: x". An exception is different, as run_guarded turns it into a
  // rejection.
  add_command(table, make_command<>("get_os_info", Mode::Async, {}, [](CommandContext&) {
                return probe_reply("get_os_info", bridge::os_info_bridge::OSInfoBridge::get_os_info());
              }));
  add_command(table, make_command<>("get_cpu_info", Mode::Async, {}, [](CommandContext&) {
                return probe_reply("get_cpu_info", bridge::cpu_info_bridge::CPUInfoBridge::get_cpu_info());
              }));
  add_command(table, make_command<>("get_memory_info", Mode::Async, {}, [](CommandContext&) {
                return probe_reply("get_memory_info", bridge::memory_info_bridge::MemoryInfoBridge::get_memory_info());
              }));
}

}  // namespace app::invoke::commands

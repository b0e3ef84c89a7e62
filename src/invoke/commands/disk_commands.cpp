// Storage: get_disk_info (never fails).
#include "bridge/disk_info_bridge.hpp"
#include "invoke/command_builder.hpp"
#include "invoke/command_table.hpp"
#include "invoke/commands/probe_reply.hpp"

namespace app::invoke::commands {

void register_disk_commands(CommandTable& table) {
  // Success depends on the VResult, not on its content: an empty list still goes out with code
  // 200, and only an error value gives code 500.
  add_command(table, make_command<>("get_disk_info", Mode::Async, {}, [](CommandContext&) {
                const general::VResult<std::vector<business_object::DiskInfoBOModel>> disks =
                    bridge::disk_info_bridge::DiskInfoBridge::get_disk_info();
                return probe_reply("get_disk_info", disks);
              }));
}

}  // namespace app::invoke::commands

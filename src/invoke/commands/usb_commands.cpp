/*
 * Builds the USB snapshot as a plain function and registers the SD card check as a page command.
 */
#include "invoke/commands/usb_commands.hpp"

#include "bridge/sdcard_bridge.hpp"
#include "bridge/usb_inspection_bridge.hpp"
#include "invoke/command_builder.hpp"
#include "invoke/command_table.hpp"
#include "invoke/commands/commands.hpp"
#include "invoke/commands/probe_reply.hpp"

namespace app::invoke::commands {

// Called directly, not through the dispatcher, so it runs on the caller's thread and run_guarded
// does not catch its exceptions.
std::string get_usb_info() { return probe_reply("get_usb_info", bridge::USBInspectionBridge::get_usb_info()); }

void register_usb_commands(CommandTable& table) {
  add_command(table, make_command<>("get_sd_card_is_removed", Mode::Async, {}, [](CommandContext&) {
                const bool removed = bridge::SDCardBridge::get_sd_card_is_removed();
                // Logs the answer itself in place of the usual success line. Both values go out
                // with code 200, so false is an answer, not a failure.
                log::info(kModule, std::string("get_sd_card_is_removed: ") + (removed ? "true" : "false"));
                return business_object::success_response(removed);
              }));
}

}  // namespace app::invoke::commands

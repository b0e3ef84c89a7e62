/*
 * Takes a screen capture in the caller's lane and answers with the string that the capture service
 * returns.
 */
#include "business_object/response_bo.hpp"
#include "general/log.hpp"
#include "general/resource_dir.hpp"
#include "general/screencapture/screen_capture_service.hpp"
#include "invoke/command_builder.hpp"
#include "invoke/command_table.hpp"
#include "invoke/commands/commands.hpp"

namespace app::invoke::commands {

void register_screencapture_commands(CommandTable& table) {
  add_command(table, make_command<>("take_screen_capture", Mode::Async, {}, [](CommandContext&) {
                // Kept in a local because capture_screen works on the dereferenced object, which
                // has to live until the call is over.
                auto facility = general::screencapture::make_platform_display_capture();
                // The service is given the resource directory, and its returned string becomes the
                // data of the reply unchanged.
                const std::string file =
                    general::screencapture::ScreenCaptureService::capture_screen(*facility, general::resource_dir());
                log::info(kModule, "take_screen_capture: response success");
                return business_object::success_response(file);
              }));
}

}  // namespace app::invoke::commands

#include "business_object/response_bo.hpp"
#include "general/log.hpp"
#include "invoke/command_builder.hpp"
#include "invoke/command_table.hpp"
#include "invoke/commands/commands.hpp"

namespace app::invoke::commands {

void register_window_commands(CommandTable& table) {
  // Ends the splash phase: the splash window goes (if it is still there) and main shows.
  // Repeating it is harmless; a refused window operation is not an error of the command.
  add_command(table, make_command<>("close_splashscreen", Mode::Async, {}, [](CommandContext& context) {
                context.env.app.close_window("splashscreen");
                context.env.app.show_window("main");
                log::info(kModule, "close_splashscreen: success");
                return business_object::success_response(true);
              }));
}

}  // namespace app::invoke::commands

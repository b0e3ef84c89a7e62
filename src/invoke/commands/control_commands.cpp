#include "business_object/response_bo.hpp"
#include "general/log.hpp"
#include "general/volume/volume_service.hpp"
#include "invoke/command_builder.hpp"
#include "invoke/command_table.hpp"
#include "invoke/commands/commands.hpp"

namespace app::invoke::commands {

namespace {
// The input-lock hooks around the keyboard and trackpad tests: on this platform the
// keyboard and the trackpad stay usable, so each only confirms.
CommandDefinition input_lock_command(std::string name) {
  return make_command<>(name, Mode::Sync, {}, [name](CommandContext&) {
    log::info(kModule, name + ": response success");
    return business_object::success_response(true);
  });
}
}  // namespace

void register_control_commands(CommandTable& table) {
  add_command(table, make_command<>("set_volume_max", Mode::Sync, {}, [](CommandContext&) {
                const bool done = general::volume::VolumeService::set_volume_max();
                log::info(kModule, "set_volume_max: response success");
                return business_object::success_response(done);
              }));
  for (const char* name : {"disable_keyboard", "enable_keyboard", "disable_mouse", "enable_mouse"})
    add_command(table, input_lock_command(name));
  // No account is created on this platform.
  add_command(table, make_command<>("create_administrator", Mode::Sync, {},
                                    [](CommandContext&) { return business_object::success_response(false); }));
}

}  // namespace app::invoke::commands

/*
 * Registers the commands that list applications and run an uninstaller. Each handler calls
 * ApplicationBridge and wraps the result in a success response.
 */
#include "bridge/application_bridge.hpp"
#include "business_object/response_bo.hpp"
#include "general/log.hpp"
#include "invoke/command_builder.hpp"
#include "invoke/command_table.hpp"
#include "invoke/commands/commands.hpp"
#include "record/record_dump.hpp"

namespace app::invoke::commands {

using bridge::application_bridge::ApplicationBridge;
using business_object::ApplicationBOModel;

void register_application_commands(CommandTable& table) {
  add_command(table, make_command<>("get_applications", Mode::Sync, {}, [](CommandContext&) {
                return business_object::success_response(ApplicationBridge::get_applications());
              }));
  // The page's app key is decoded to the model before the handler runs, so a missing or ill-typed
  // value never reaches the bridge.
  add_command(table, make_command<ApplicationBOModel>("run_uninstaller", Mode::Async, {"app"},
                                                      [](CommandContext&, ApplicationBOModel app) {
                                                        // Logged before the bridge call, so the request is
                                                        // on record even if the uninstaller fails.
                                                        log::info_dump(kModule, "run_uninstaller command: " + record::dump(app));
                                                        return business_object::success_response(
                                                            ApplicationBridge::run_uninstaller(app));
                                                      }));
}

}  // namespace app::invoke::commands

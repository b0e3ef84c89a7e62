/*
 * Starts and stops the web server for the page, with both commands working on the one server_slot
 * that the dispatcher's environment refers to.
 */
#include "business_object/response_bo.hpp"
#include "general/web_server/server_control.hpp"
#include "invoke/command_builder.hpp"
#include "invoke/command_table.hpp"
#include "invoke/commands/commands.hpp"

namespace app::invoke::commands {

void register_server_commands(CommandTable& table) {
  add_command(table, make_command<>("start_server", Mode::Async, {}, [](CommandContext& context) -> Outcome {
                if (auto config = general::web_server::station_server_config())
                  general::web_server::start_server(context.env.server_slot, std::move(*config));
                auto reply = general::try_encode_response(true, 200, "Server started successfully");
                // When the envelope cannot be encoded there is no text to send, so the call is
                // rejected with this message instead of being answered.
                if (!reply) return Err{std::string("failed to encode the reply of start_server")};
                return Reply(std::move(*reply));
              }));
  // Sync, so the stop runs on the invoking thread and does not wait for a place in the window's
  // lane.
  add_command(table, make_command<>("stop_server", Mode::Sync, {}, [](CommandContext& context) {
                general::web_server::stop_server(context.env.server_slot);
                return business_object::success_response(true, "Server stopped successfully");
              }));
}

}  // namespace app::invoke::commands

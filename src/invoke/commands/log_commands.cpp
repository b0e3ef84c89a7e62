/*
 * Passes log lines from the page to the log handler at the level the page names, and answers
 * without an envelope.
 */
#include "general/log_handler.hpp"
#include "invoke/command_builder.hpp"
#include "invoke/command_table.hpp"
#include "invoke/commands/commands.hpp"

namespace app::invoke::commands {

void register_log_commands(CommandTable& table) {
  add_command(table, make_command<std::string, std::string>(
                         "set_log", Mode::Sync, {"logType", "context"},
                         [](CommandContext&, std::string log_type, std::string context) -> Reply {
                           // The match is exact: "Error", "warning" or an empty type falls through
                           // to info, so an unknown type is logged instead of rejected.
                           if (log_type == "error") general::LogHandler::log_error(std::move(context));
                           else if (log_type == "warn") general::LogHandler::log_warn(std::move(context));
                           else general::LogHandler::log_info(std::move(context));
                           // An empty Reply is a successful outcome without text, not an error.
                           return std::nullopt;
                         }));
}

}  // namespace app::invoke::commands

/*
 * Builds the table that maps command names to definitions. The register functions fill one shared
 * table, then the commands named in the fact catalogue are wrapped in place by timed_probe.
 */
#include "invoke/command_table.hpp"

#include "invoke/commands/commands.hpp"
#include "invoke/fact_commands.hpp"
#include "invoke/timed_command.hpp"

namespace app::invoke {

void add_command(CommandTable& table, CommandDefinition command) {
  // Copied first, since the definition that holds the name is moved in the same call. A name added
  // twice keeps the later definition.
  auto name = command.name;
  table.insert_or_assign(std::move(name), std::move(command));
}

CommandTable build_command_table() {
  CommandTable table;
  commands::register_log_commands(table);
  commands::register_identity_commands(table);
  commands::register_disk_commands(table);
  commands::register_graphics_commands(table);
  commands::register_battery_commands(table);
  commands::register_server_commands(table);
  commands::register_control_commands(table);
  commands::register_application_commands(table);
  commands::register_screencapture_commands(table);
  commands::register_network_commands(table);
  commands::register_usb_commands(table);
  commands::register_window_commands(table);
  commands::register_supported_commands(table);
  commands::register_wifi_join_commands(table);
  commands::register_lock_commands(table);
  commands::register_journal_commands(table);
  // Must follow the registrations, as a fact whose command is not yet in the table is skipped.
  for (const auto& fact : kFactCatalogue) {
    const auto it = table.find(fact.command);
    if (it != table.end()) it->second = timed_probe(std::move(it->second));
  }
  return table;
}

}  // namespace app::invoke

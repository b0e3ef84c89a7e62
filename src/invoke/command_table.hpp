#pragma once
#include "invoke/dispatcher.hpp"

namespace app::invoke {

// Every command the pages may call, by exact name.
CommandTable build_command_table();

void add_command(CommandTable& table, CommandDefinition command);

}  // namespace app::invoke

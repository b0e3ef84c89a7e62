/*
 * Declares the functions that fill the command table, which must be complete before a dispatcher
 * is built from it, because CommandDispatcher takes the table by value and gives out only a const
 * view.
 */
#pragma once
// Each area registers its commands into the table.
#include "invoke/dispatcher.hpp"

namespace app::invoke::commands {

// Shared log target of the command bodies, probe_reply and timed_probe; a change here moves the
// log lines of all of them.
inline constexpr std::string_view kModule = "app::invoke::commands";

void register_log_commands(CommandTable& table);
void register_identity_commands(CommandTable& table);
void register_disk_commands(CommandTable& table);
void register_graphics_commands(CommandTable& table);
void register_battery_commands(CommandTable& table);
void register_server_commands(CommandTable& table);
void register_control_commands(CommandTable& table);
void register_application_commands(CommandTable& table);
void register_screencapture_commands(CommandTable& table);
void register_network_commands(CommandTable& table);
void register_usb_commands(CommandTable& table);
void register_window_commands(CommandTable& table);
void register_supported_commands(CommandTable& table);
void register_wifi_join_commands(CommandTable& table);
void register_lock_commands(CommandTable& table);
void register_journal_commands(CommandTable& table);

}  // namespace app::invoke::commands

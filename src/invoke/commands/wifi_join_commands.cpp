/*
 * Joins a Wi-Fi network for the page: it looks up the Wi-Fi port, hands it to the join tool with
 * the page's two arguments, and turns the result into an envelope.
 */
#include "business_object/response_bo.hpp"
#include "general/log.hpp"
#include "general/res_error.hpp"
#include "general/wifi_tools/wifi_tools.hpp"
#include "invoke/command_builder.hpp"
#include "invoke/command_table.hpp"
#include "invoke/commands/commands.hpp"
#include "mac/services/wifi/wifi_info_service.hpp"

namespace app::invoke::commands {

void register_wifi_join_commands(CommandTable& table) {
  // The argument names pair with the lambda's parameters by position. Both are strings, so a
  // swapped order would still compile.
  add_command(table, make_command<std::string, std::string>(
                         "connect_wifi", Mode::Async, {"ssid", "password"},
                         [](CommandContext&, std::string ssid, std::string password) {
                           const std::string port = mac::services::wifi::WIFIInfoService::get_wifi_port();
                           const auto joined = general::wifi_tools::WIFITools::connect_wifi(port, ssid, password);
                           // Built by hand because the message starts with "connect WIFI: " where
                           // probe_reply would put the command's name.
                           if (!joined) return general::ResError::error(500, "connect WIFI: " + joined.error().display());
                           // Reached only after a successful join; the line carries neither the
                           // network name nor the password.
                           log::info(kModule, "connect WIFI: response success");
                           return business_object::success_response(true);
                         }));
}

}  // namespace app::invoke::commands

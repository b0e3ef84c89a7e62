/*
 * Reads the hardware address through the network service and folds a failure into empty text, so
 * the caller gets no error value and the cause goes to the log.
 */
#include "bridge/network_info_bridge.hpp"

#include "general/debug_line.hpp"
#include "general/log.hpp"
#include "mac/services/network/network_info_service.hpp"

namespace app::bridge {
namespace {
constexpr std::string_view kModule = "app::bridge::network_info_bridge";
}  // namespace

std::string NetworkInfoBridge::get_mac_address() {
  auto address = mac::services::network::NetworkInfoService::get_mac_address();
  if (!address) {
    log::error(kModule, "Error getting mac address: " + general::error_line(address.error()));
    return "";
  }
  log::info(kModule, "mac address: " + *address);
  return *address;
}

}  // namespace app::bridge

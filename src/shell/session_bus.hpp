#pragma once
// The desktop message bus (D-Bus) that GTK and WebKit look for at start: accessibility,
// portals, the web processes' set-up. Without a session bus they each try to start one
// through `dbus-launch`, forking the whole station for it, three times before the first
// page can load. Where no bus exists and none can be started, the station says so up front
// and they give up at once, as they would after those forks.
#include <string>

namespace app::shell {

struct SessionBusFacts {
  std::string address;      // DBUS_SESSION_BUS_ADDRESS as set (empty when unset)
  bool runtime_bus = false; // $XDG_RUNTIME_DIR/bus exists (the bus of a desktop session)
  bool can_launch = false;  // `dbus-launch` is on PATH
};

// The address to set before the toolkit starts, or empty to leave the environment alone.
std::string missing_session_bus_address(const SessionBusFacts& facts);

// Reads the facts from the environment and sets the address when there is no bus to reach.
// Call before gtk_init.
void mark_missing_session_bus();

}  // namespace app::shell

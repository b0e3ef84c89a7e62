#pragma once
// start_server / stop_server over the managed ServerShutdownSlot.
#include "general/server_shutdown_slot.hpp"
#include "general/web_server/web_server.hpp"

namespace app::general::web_server {

// Stores a new stop sender in the slot (stopping the server it replaces and waiting
// briefly for its listener), then starts the new server on a thread of its own without
// waiting for it.
void start_server(ServerShutdownSlot& slot, AudioServerConfig config);

// Takes the sender out of the slot and stops its server; nothing to do when empty.
void stop_server(ServerShutdownSlot& slot);

// The configuration of the station's server: 127.0.0.1:3031 over the resource folder's
// library/audio (nothing when the resource folder is unknown).
std::optional<AudioServerConfig> station_server_config();

}  // namespace app::general::web_server

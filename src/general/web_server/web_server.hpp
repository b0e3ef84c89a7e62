#pragma once
// WebServer: the loopback HTTP server that serves the station's audio files from
// <resource folder>/library/audio under "/audio/", with single byte ranges.
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "general/web_server/stop_channel.hpp"

namespace app::general::web_server {

inline constexpr std::string_view kModule = "app::general::web_server";

struct AudioServerConfig {
  std::string address = "127.0.0.1";
  std::uint16_t port = 3031;  // 0: any free port (tests)
  std::filesystem::path served_folder;
  // Called with the bound port once the server listens (tests and the CLI).
  std::function<void(std::uint16_t)> on_listening;
  // A connection is closed when a request head (or the next request on a kept-alive
  // connection) has not arrived within `request_deadline`, or when an answer makes no
  // progress for `send_stall_deadline`. A loopback client sends its head at once: two
  // seconds is ample for it, and short for a connection that only holds a place.
  std::chrono::milliseconds request_deadline{2'000};
  std::chrono::milliseconds send_stall_deadline{30'000};
  // Connections held open at most. At the bound a new connection takes the place of the one
  // that has waited longest for a request, so idle connections never keep the page's
  // requests waiting; only when every connection is answering a request do further ones
  // wait in the listen queue.
  std::size_t max_connections = 64;
  // The pause before accepting again after a failed accept (out of descriptors).
  std::chrono::milliseconds accept_retry_pause{100};
};

// <resource folder>/library/audio
std::filesystem::path audio_folder(const std::filesystem::path& resource_dir);

struct WebServer {
  // Binds (retrying briefly while an old listener is being released), logs "Server
  // running at http://<address>/", serves until the stop arrives through `channel`, then
  // stops accepting, lets the requests in progress finish and returns. A bind failure
  // is reported on standard error and in the log, and the task ends without serving.
  static void run_audio_server(AudioServerConfig config, std::shared_ptr<StopChannel> channel);
};

}  // namespace app::general::web_server

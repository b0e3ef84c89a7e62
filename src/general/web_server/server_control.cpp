/*
 * Starts and stops the audio server through a slot holding the running server's stop callback,
 * which shares a channel with the server's detached thread.
 */
#include "general/web_server/server_control.hpp"

#include <thread>

#include "general/resource_dir.hpp"

namespace app::general::web_server {

namespace {
constexpr auto kStopWait = std::chrono::seconds(3);
}

void start_server(ServerShutdownSlot& slot, AudioServerConfig config) {
  auto channel = std::make_shared<StopChannel>();
  auto sender = std::make_shared<StopSender>(channel);
  auto previous = slot.replace([sender] { sender->send_and_wait(kStopWait); });
  // Runs before the new thread starts, so the old server has up to kStopWait to release its
  // listener before the new one tries to bind.
  if (previous) (*previous)();
  std::thread([config = std::move(config), channel] { WebServer::run_audio_server(config, channel); }).detach();
}

void stop_server(ServerShutdownSlot& slot) {
  if (auto stop = slot.take()) (*stop)();
}

std::optional<AudioServerConfig> station_server_config() {
  const auto resources = resource_dir();
  if (!resources) return std::nullopt;
  AudioServerConfig config;
  config.served_folder = audio_folder(*resources);
  return config;
}

}  // namespace app::general::web_server

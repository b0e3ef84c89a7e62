#pragma once
// The shell without windows (kelvra-cli and tests): no windows; events go to the back end's own
// listeners and to an optional observer (the CLI prints usb_data payloads).
#include <functional>
#include <map>
#include <mutex>
#include <vector>

#include "general/app_handle.hpp"

namespace app::shell {

class HeadlessApp final : public general::AppHandle {
 public:
  using Observer = std::function<void(std::string_view event, const nlohmann::json& payload)>;

  void set_observer(Observer observer);
  // Delivers a page event to the registered listeners, as a window would.
  void deliver(std::string_view event, const nlohmann::json& payload);

  Result<Unit, std::string> emit_all(std::string_view event, const nlohmann::json& payload) override;
  void listen_global(std::string event, std::function<void(const nlohmann::json&)> listener) override;
  bool close_window(std::string_view label) override;
  bool show_window(std::string_view label) override;

 private:
  std::mutex mutex_;
  Observer observer_;
  std::multimap<std::string, std::function<void(const nlohmann::json&)>, std::less<>> listeners_;
};

}  // namespace app::shell

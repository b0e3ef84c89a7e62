#pragma once
// What the back end may ask of the window shell. The GTK shell implements it for the
// station; kelvra-cli and tests implement it without windows.
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "general/result.hpp"

namespace app::general {

class AppHandle {
 public:
  virtual ~AppHandle() = default;

  // Sends an event to every window (and the back end's own listeners). Callable from
  // any thread; the error text says why the broadcast failed.
  virtual Result<Unit, std::string> emit_all(std::string_view event, const nlohmann::json& payload) = 0;

  // Registers a listener for a global event that pages send. Listeners run on the main
  // thread, in the order they were registered.
  virtual void listen_global(std::string event, std::function<void(const nlohmann::json& payload)> listener) = 0;

  // Window control. Callable from any thread; the shell does the work on its main thread
  // and returns when it is done. False when no window has that label.
  virtual bool close_window(std::string_view label) = 0;
  virtual bool show_window(std::string_view label) = 0;
};

}  // namespace app::general

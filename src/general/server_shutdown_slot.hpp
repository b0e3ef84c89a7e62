#pragma once
// The managed one-shot stop signal of the loopback audio server, shared by the
// start_server and stop_server commands.
#include <functional>
#include <mutex>
#include <optional>

namespace app::general {

class ServerShutdownSlot {
 public:
  using Stop = std::function<void()>;

  // Holds a new stop signal and hands back the one it replaces, if any.
  std::optional<Stop> replace(Stop stop) {
    std::lock_guard lock(mutex_);
    auto previous = std::move(stop_);
    stop_ = std::move(stop);
    return previous;
  }

  // Empties the slot and hands back what it held.
  std::optional<Stop> take() {
    std::lock_guard lock(mutex_);
    auto previous = std::move(stop_);
    stop_.reset();
    return previous;
  }

  // For callers that must hold the slot across a longer step (start then store).
  std::mutex& mutex() { return mutex_; }
  std::optional<Stop>& slot_locked() { return stop_; }

 private:
  std::mutex mutex_;
  std::optional<Stop> stop_;
};

}  // namespace app::general

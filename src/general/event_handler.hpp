#pragma once
// The USB monitor: while a page has switched it on with the global event
// "start_usb_event" (and until "stop_usb_event"), one background thread takes a USB
// snapshot about once a second and broadcasts its envelope text to every window as
// "usb_data".
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>

#include "general/app_handle.hpp"

namespace app::general {

struct MonitorOptions {
  // Takes one snapshot: the envelope text, or the empty text when it could not be
  // encoded (then nothing is broadcast). The station passes its get_usb_info handler.
  std::function<std::string()> probe;
  // The pause before each snapshot.
  std::chrono::milliseconds period{1000};
};

// State shared by the two listeners and the polling thread. The thread holds the mutex
// for each snapshot and its broadcast, so a start or stop waits for them.
class MonitorState {
 public:
  MonitorState(AppHandle& app, MonitorOptions options);

  bool listening() const;
  // Polling threads that have not ended yet (an ending thread may briefly overlap a new one).
  int live_threads() const;
  // Waits until every polling thread has ended; false on timeout.
  bool wait_until_idle(std::chrono::milliseconds timeout) const;

 private:
  friend class EventHandler;

  AppHandle& app_;
  const MonitorOptions options_;
  mutable std::mutex mutex_;
  mutable std::condition_variable changed_;
  bool listening_ = false;
  // Bumped by every start: only the thread of the current generation may poll, so a stop
  // followed at once by a start never leaves the earlier thread polling beside the new one.
  std::uint64_t generation_ = 0;
  int live_threads_ = 0;
};

class EventHandler {
 public:
  // Registers the listeners of "start_usb_event" and "stop_usb_event" (for the whole run).
  // The returned state lets a caller that ends before the process wait for the thread.
  static std::shared_ptr<MonitorState> bootstrap(AppHandle& app, MonitorOptions options);

 private:
  // Starts the detached polling thread of one generation and returns at once; called
  // with the state's mutex held. Nobody waits for the thread.
  static void start_timer(std::shared_ptr<MonitorState> state, std::uint64_t generation);
  static void on_start(const std::shared_ptr<MonitorState>& state);
  static void on_stop(const std::shared_ptr<MonitorState>& state);
  static void poll(const std::shared_ptr<MonitorState>& state, std::uint64_t generation);
};

}  // namespace app::general

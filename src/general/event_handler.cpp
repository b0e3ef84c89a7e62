/*
 * Runs the polling behind two global events. A start raises the generation and launches a detached
 * thread; a stop clears the listening flag and wakes that thread, which then leaves its loop and
 * lowers the live count. Flag, generation and count are shared under one mutex, and one condition
 * variable serves both the pause between snapshots and the wait for idle threads.
 */
#include "general/event_handler.hpp"

#include <exception>
#include <thread>

#include "general/debug_text.hpp"
#include "general/log.hpp"

namespace app::general {
namespace {

constexpr std::string_view kModule = "app::general::event_handler";

}  // namespace

MonitorState::MonitorState(AppHandle& app, MonitorOptions options)
    : app_(app), options_(std::move(options)) {}

bool MonitorState::listening() const {
  std::lock_guard lock(mutex_);
  return listening_;
}

int MonitorState::live_threads() const {
  std::lock_guard lock(mutex_);
  return live_threads_;
}

bool MonitorState::wait_until_idle(std::chrono::milliseconds timeout) const {
  std::unique_lock lock(mutex_);
  // This asks no thread to stop; without an earlier stop event it normally runs into the timeout.
  return changed_.wait_for(lock, timeout, [this] { return live_threads_ == 0; });
}

std::shared_ptr<MonitorState> EventHandler::bootstrap(AppHandle& app, MonitorOptions options) {
  auto state = std::make_shared<MonitorState>(app, std::move(options));
  // Both listeners hold the state by shared pointer, so it outlives the caller's copy. The app is
  // held by reference only and must outlive the polling thread.
  app.listen_global("start_usb_event", [state](const nlohmann::json&) { on_start(state); });
  app.listen_global("stop_usb_event", [state](const nlohmann::json&) { on_stop(state); });
  return state;
}

void EventHandler::on_start(const std::shared_ptr<MonitorState>& state) {
  log::info(kModule, "app handle start_usb_event");
  std::lock_guard lock(state->mutex_);
  // A second start while listening changes nothing, so it adds no second thread.
  if (state->listening_) return;
  state->listening_ = true;
  const std::uint64_t generation = ++state->generation_;
  log::info(kModule, "listening= true and start time");
  try {
    start_timer(state, generation);
  } catch (const std::exception& e) {
    // No thread: the next start must be able to try again.
    state->listening_ = false;
    log::error(kModule, std::string("polling thread not started: ") + e.what());
  }
}

void EventHandler::on_stop(const std::shared_ptr<MonitorState>& state) {
  log::info(kModule, "app handle stop_usb_event");
  {
    std::lock_guard lock(state->mutex_);
    state->listening_ = false;
  }
  // Without this wake-up the thread would notice the stop only after its full pause.
  state->changed_.notify_all();
}

void EventHandler::start_timer(std::shared_ptr<MonitorState> state, std::uint64_t generation) {
  std::thread thread([state, generation] {
    try {
      poll(state, generation);
    } catch (const std::exception& e) {
      log::error(kModule, std::string("polling ended: ") + e.what());
    }
    {
      // Whatever ended the thread, a flag left on would promise a thread that is gone.
      std::lock_guard lock(state->mutex_);
      // A later start may already own the flag. If generation 1 ends after generation 2 began, it
      // must leave the flag on and lower only the count.
      if (state->generation_ == generation) state->listening_ = false;
      --state->live_threads_;
    }
    state->changed_.notify_all();
  });
  // Called with the mutex held: the count is up before the thread can end.
  ++state->live_threads_;
  thread.detach();
}

void EventHandler::poll(const std::shared_ptr<MonitorState>& state, std::uint64_t generation) {
  // Reads shared fields, so it may be called only with the mutex held; the wait below calls it
  // that way too.
  auto current = [&] { return state->listening_ && state->generation_ == generation; };
  for (;;) {
    log::info(kModule, "loop start");
    std::unique_lock lock(state->mutex_);
    // The pause ends early only when this thread is no longer wanted.
    state->changed_.wait_for(lock, state->options_.period, [&] { return !current(); });
    if (!current()) {
      log::info(kModule, "listening is null");
      return;
    }
    const std::string text = state->options_.probe();
    log::info(kModule, "USB Result: " + general::quoted(text));
    // Nothing to send this time: the lock is released at the end of the pass and the next pause
    // begins.
    if (text.empty()) continue;
    auto sent = state->app_.emit_all("usb_data", nlohmann::json(text));
    if (!sent) {
      log::info(kModule, "emit usb data failed: " + sent.error());
      // A failed broadcast ends polling; the thread's closing step clears the flag, so a later
      // start event can launch a new one.
      return;
    }
    log::info(kModule, "emit usb data");
  }
}

}  // namespace app::general

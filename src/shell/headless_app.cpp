/*
 * Delivers events to in-process callbacks. One mutex guards the observer and the listeners, but it
 * is held only while they are copied or stored; the callbacks run unlocked, so they may call back
 * into this object without a deadlock.
 */
#include "shell/headless_app.hpp"

namespace app::shell {

void HeadlessApp::set_observer(Observer observer) {
  std::lock_guard lock(mutex_);
  observer_ = std::move(observer);
}

void HeadlessApp::deliver(std::string_view event, const nlohmann::json& payload) {
  // A listener added while these run is not in the copy and first hears the next event.
  std::vector<std::function<void(const nlohmann::json&)>> matching;
  {
    std::lock_guard lock(mutex_);
    auto [begin, end] = listeners_.equal_range(event);
    for (auto it = begin; it != end; ++it) matching.push_back(it->second);
  }
  for (auto& listener : matching) listener(payload);
}

Result<Unit, std::string> HeadlessApp::emit_all(std::string_view event, const nlohmann::json& payload) {
  Observer observer;
  {
    std::lock_guard lock(mutex_);
    observer = observer_;
  }
  // The observer sees an event before the listeners do.
  if (observer) observer(event, payload);
  deliver(event, payload);
  return Unit{};
}

void HeadlessApp::listen_global(std::string event, std::function<void(const nlohmann::json&)> listener) {
  std::lock_guard lock(mutex_);
  listeners_.emplace(std::move(event), std::move(listener));
}

bool HeadlessApp::close_window(std::string_view) { return false; }
bool HeadlessApp::show_window(std::string_view) { return false; }

}  // namespace app::shell

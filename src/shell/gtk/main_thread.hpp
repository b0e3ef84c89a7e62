#pragma once
// The GTK main loop owns every window: work from other threads is handed to it.
#include <functional>
#include <future>

namespace app::shell::gtk {

// Called once, on the thread that runs the main loop.
void remember_main_thread();
bool on_main_thread();

// Runs `work` on the main thread: at once when already there, else at the loop's next turn.
void run_on_main(std::function<void()> work);

// Runs `work` on the main thread and waits for its result.
template <class T>
T call_on_main(std::function<T()> work) {
  if (on_main_thread()) return work();
  auto done = std::make_shared<std::promise<T>>();
  auto result = done->get_future();
  run_on_main([done, work = std::move(work)] { done->set_value(work()); });
  return result.get();
}

}  // namespace app::shell::gtk

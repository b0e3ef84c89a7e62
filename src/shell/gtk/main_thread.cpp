/*
 * Runs work on the GLib main loop's thread: a caller already there runs its closure directly,
 * while any other caller's is moved to the heap for the loop's default context.
 */
#include "shell/gtk/main_thread.hpp"

#include <glib.h>

#include <thread>

namespace app::shell::gtk {
namespace {
// Until this is set it equals no running thread's id, so on_main_thread() is false everywhere.
std::thread::id g_main_thread;

gboolean run_once(gpointer data) {
  auto* work = static_cast<std::function<void()>*>(data);
  (*work)();
  return G_SOURCE_REMOVE;
}

void destroy_work(gpointer data) { delete static_cast<std::function<void()>*>(data); }
}  // namespace

void remember_main_thread() { g_main_thread = std::this_thread::get_id(); }

bool on_main_thread() { return std::this_thread::get_id() == g_main_thread; }

void run_on_main(std::function<void()> work) {
  if (on_main_thread()) {
    work();
    return;
  }
  g_main_context_invoke_full(nullptr, G_PRIORITY_DEFAULT, run_once, new std::function<void()>(std::move(work)),
                             destroy_work);
}

}  // namespace app::shell::gtk

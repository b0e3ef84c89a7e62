// The GTK side of the shell's start-up: the toolkit initialised on the main thread, the
// shell made, the pages' scheme registered and, when asked, the automation session allowed.
#include <gtk/gtk.h>

#include <cstdlib>
#include <string>

#include "general/product_identity.hpp"
#include "shell/gtk/automation.hpp"
#include "shell/gtk/gtk_shell.hpp"
#include "shell/gtk/main_thread.hpp"
#include "shell/gtk/page_scheme.hpp"
#include "shell/session_bus.hpp"
#include "shell/window_shell.hpp"

namespace app::shell {

std::unique_ptr<WindowShell> start_window_shell(WindowShell::Options options) {
  g_set_prgname("kelvra");
  g_set_application_name(std::string(general::kProductName).c_str());
  // The pages are drawn without hardware acceleration, so WebKit's DMA-BUF renderer would
  // only add its EGL set-up to every start (about 120 ms and 5 MiB here). A value set by
  // the user wins.
  setenv("WEBKIT_DISABLE_DMABUF_RENDERER", "1", 0);
  mark_missing_session_bus();
  gtk_init(nullptr, nullptr);
  gtk::remember_main_thread();

  auto shell = std::make_unique<gtk::GtkShell>(gtk::GtkShell::Options{options.automation, std::move(options.facts)});
  gtk::GtkShell* raw = shell.get();
  gtk::register_page_scheme(raw->context(), std::move(options.content_security_policy),
                            [raw](WebKitURISchemeRequest* request) { raw->handle_bytes_request(request); });
  if (options.automation) gtk::enable_automation(*raw);
  return shell;
}

}  // namespace app::shell

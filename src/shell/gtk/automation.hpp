#pragma once
// Lets WebKitWebDriver drive the program (started with --automation): every window is a
// window handle of the session, and a new session starts with the main window.
#include "shell/gtk/gtk_shell.hpp"

namespace app::shell::gtk {

void enable_automation(GtkShell& shell);

}  // namespace app::shell::gtk

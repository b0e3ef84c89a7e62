#pragma once
// Applies the window table's settings to a GTK window.
#include <gtk/gtk.h>

#include "shell/window_options.hpp"

namespace app::shell::gtk {

// Size, minimum size, position, decorations, theme, resizing, keep-above, full screen.
void apply_window_options(GtkWindow* window, const WindowOptions& options);

// Window managers ignore full screen for a window that cannot be resized, so such a
// window is sized and placed to cover its monitor itself (and kept above the others).
void cover_monitor(GtkWindow* window);

}  // namespace app::shell::gtk

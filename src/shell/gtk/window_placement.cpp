/*
 * Translates window options into GTK 3 calls. A full-screen window that cannot be resized is also
 * pinned to its monitor's geometry by size hints, position and stacking. The dark frame waits for
 * the realize signal, because the hint is set on the X11 window, which does not exist earlier.
 */
#include "shell/gtk/window_placement.hpp"

#ifdef GDK_WINDOWING_X11
#include <gdk/gdkx.h>
#endif

#include "general/product_identity.hpp"

namespace app::shell::gtk {
namespace {

// Tries the monitor the window is on, then the primary one, then the first, and falls back to
// 1280x800 at the origin. An unrealized window has no GdkWindow yet, so its search starts at the
// primary monitor.
GdkRectangle monitor_area(GtkWindow* window) {
  GdkDisplay* display = gtk_widget_get_display(GTK_WIDGET(window));
  GdkMonitor* monitor = nullptr;
  if (GdkWindow* gdk_window = gtk_widget_get_window(GTK_WIDGET(window)))
    monitor = gdk_display_get_monitor_at_window(display, gdk_window);
  if (!monitor) monitor = gdk_display_get_primary_monitor(display);
  if (!monitor) monitor = gdk_display_get_monitor(display, 0);
  GdkRectangle area{0, 0, 1280, 800};
  if (monitor) gdk_monitor_get_geometry(monitor, &area);
  return area;
}

void set_dark_variant(GtkWidget* widget, gpointer) {
#ifdef GDK_WINDOWING_X11
  GdkWindow* gdk_window = gtk_widget_get_window(widget);
  if (gdk_window && GDK_IS_X11_WINDOW(gdk_window)) gdk_x11_window_set_theme_variant(gdk_window, const_cast<char*>("dark"));
#else
  (void)widget;
#endif
}

}  // namespace

void cover_monitor(GtkWindow* window) {
  const GdkRectangle area = monitor_area(window);
  GdkGeometry hints{};
  // Equal minimum and maximum fix the size: on a 1920x1080 monitor placed at x 1920, the window is
  // held at 1920x1080 and moved to 1920,0.
  hints.min_width = hints.max_width = area.width;
  hints.min_height = hints.max_height = area.height;
  gtk_window_set_geometry_hints(window, nullptr, &hints, static_cast<GdkWindowHints>(GDK_HINT_MIN_SIZE | GDK_HINT_MAX_SIZE));
  gtk_window_set_default_size(window, area.width, area.height);
  gtk_window_resize(window, area.width, area.height);
  gtk_window_move(window, area.x, area.y);
  gtk_window_set_keep_above(window, TRUE);
}

void apply_window_options(GtkWindow* window, const WindowOptions& o) {
  // The fallback's temporary string lives until the call returns, and GTK copies the title.
  gtk_window_set_title(window, o.title ? o.title->c_str() : std::string(general::kProductName).c_str());
  gtk_window_set_default_size(window, o.width, o.height);
  if (o.min_size) {
    GdkGeometry hints{};
    hints.min_width = o.min_size->first;
    hints.min_height = o.min_size->second;
    gtk_window_set_geometry_hints(window, nullptr, &hints, GDK_HINT_MIN_SIZE);
  }
  if (o.center) gtk_window_set_position(window, GTK_WIN_POS_CENTER);
  gtk_window_set_decorated(window, o.decorations);
  gtk_window_set_resizable(window, o.resizable);
  gtk_window_set_keep_above(window, o.always_on_top);
  gtk_window_set_focus_on_map(window, o.focus);
  // GTK 3 has no per-window theme; the dark variant is a hint to the window manager's frame.
  if (o.dark_theme) g_signal_connect(window, "realize", G_CALLBACK(set_dark_variant), nullptr);
  if (o.fullscreen) {
    // Has to follow the settings above, since it overrides them: its hints replace the minimum
    // size, and keep-above goes on even when always_on_top is false.
    if (!o.resizable) cover_monitor(window);
    gtk_window_fullscreen(window);
  }
}

}  // namespace app::shell::gtk

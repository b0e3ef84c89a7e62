#pragma once
// A window as the window table or a page describes it.
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "general/result.hpp"

namespace app::shell {

struct WindowOptions {
  std::string label;
  std::string url;  // an address of the embedded pages
  std::optional<std::string> title;  // nullopt: the shell's default title
  int width = 800;
  int height = 600;
  std::optional<std::pair<int, int>> min_size;
  bool center = true;
  bool visible = true;
  bool decorations = true;
  bool dark_theme = false;
  bool resizable = true;
  bool always_on_top = false;
  bool fullscreen = false;
  bool focus = true;
};

// Labels are short names of letters, digits, '-', '_', '/' and ':'.
bool is_valid_window_label(std::string_view label);

// A run-time window from the page: {label, options: {url, title, width, height, decorations,
// alwaysOnTop, fullscreen, focus, resizable, visible, center}}. The URL must be one of the
// embedded pages (a path such as "/inspection/keyboard").
Result<WindowOptions, std::string> window_options_from_json(std::string_view label, const nlohmann::json& options);

// The two windows created at start-up, `main` first.
WindowOptions main_window_options();
WindowOptions splash_window_options();

}  // namespace app::shell

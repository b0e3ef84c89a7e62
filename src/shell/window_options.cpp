/*
 * Turns a page's JSON description of a window into a WindowOptions, and supplies the fixed options
 * of the two start-up windows. The JSON route checks the label, the object, the address, the
 * title, the flags and then the sizes, and the first failure is returned as an error text. A key
 * that is absent or null keeps the default declared in WindowOptions, and an unknown key is passed
 * over. Both routes take their addresses from app_url_for.
 */
#include "shell/window_options.hpp"
#include "general/safe_text.hpp"

#include <algorithm>
#include <cctype>

#include "shell/app_identity.hpp"

namespace app::shell {
namespace {

Result<bool, std::string> flag(const nlohmann::json& options, const char* key, bool fallback) {
  const auto it = options.find(key);
  if (it == options.end() || it->is_null()) return fallback;
  if (!it->is_boolean()) return Err{std::string("window option `") + key + "` must be a boolean"};
  return it->get<bool>();
}

Result<int, std::string> size(const nlohmann::json& options, const char* key, int fallback) {
  const auto it = options.find(key);
  if (it == options.end() || it->is_null()) return fallback;
  if (!it->is_number()) return Err{std::string("window option `") + key + "` must be a number"};
  const double v = it->get<double>();
  // Written as a negated range so that NaN fails too. The cast below cuts off a fraction: 800.9
  // becomes 800, while 0.5 is refused here.
  if (!(v >= 1 && v <= 16384)) return Err{std::string("window option `") + key + "` is out of range"};
  return static_cast<int>(v);
}

}  // namespace

bool is_valid_window_label(std::string_view label) {
  // The limit of 64 counts bytes. The lambda takes unsigned char because isalnum is undefined for
  // negative char values.
  return !label.empty() && label.size() <= 64 && std::all_of(label.begin(), label.end(), [](unsigned char c) {
           return std::isalnum(c) || c == '-' || c == '_' || c == '/' || c == ':';
         });
}

Result<WindowOptions, std::string> window_options_from_json(std::string_view label, const nlohmann::json& options) {
  if (!is_valid_window_label(label)) return Err{"window label `" + general::refused_value(label) + "` is not valid"};
  if (!options.is_null() && !options.is_object()) return Err{std::string("window options must be an object")};
  // Null options count as an empty object, so a label alone gives a window on "/" with the default
  // size and flags.
  const nlohmann::json o = options.is_null() ? nlohmann::json::object() : options;
  WindowOptions w;
  w.label = std::string(label);
  std::string page = "/";
  if (auto it = o.find("url"); it != o.end() && !it->is_null()) {
    if (!it->is_string()) return Err{std::string("window option `url` must be a string")};
    page = it->get<std::string>();
  }
  w.url = app_url_for(page);
  if (w.url.empty()) return Err{"window url `" + general::refused_value(page) + "` is not one of the app's pages"};
  if (auto it = o.find("title"); it != o.end() && !it->is_null()) {
    if (!it->is_string()) return Err{std::string("window option `title` must be a string")};
    w.title = it->get<std::string>();
  }

  struct Flag { const char* key; bool* target; };
  // The member's own default is the fallback, so an absent key writes back the value already
  // there.
  for (auto [key, target] : {Flag{"decorations", &w.decorations}, Flag{"alwaysOnTop", &w.always_on_top},
                             Flag{"fullscreen", &w.fullscreen}, Flag{"focus", &w.focus},
                             Flag{"resizable", &w.resizable}, Flag{"visible", &w.visible}, Flag{"center", &w.center}}) {
    auto value = flag(o, key, *target);
    if (!value) return Err{value.error()};
    *target = *value;
  }
  auto width = size(o, "width", w.width);
  if (!width) return Err{width.error()};
  auto height = size(o, "height", w.height);
  if (!height) return Err{height.error()};
  w.width = *width;
  w.height = *height;
  return w;
}

WindowOptions main_window_options() {
  WindowOptions w;
  w.label = "main";
  w.url = app_url_for("/");
  // An empty title is still a set value; nullopt would bring in the shell's default title.
  w.title = "";
  w.width = 1280;
  w.height = 800;
  w.min_size = std::pair{1030, 600};
  w.visible = false;
  w.decorations = true;
  w.dark_theme = true;
  return w;
}

WindowOptions splash_window_options() {
  WindowOptions w;
  w.label = "splashscreen";
  w.url = app_url_for("/splashscreen.html");
  w.width = 1280;
  w.height = 800;
  w.visible = true;
  w.decorations = false;
  return w;
}

}  // namespace app::shell

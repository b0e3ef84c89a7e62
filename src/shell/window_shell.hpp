#pragma once
// The station's window shell as the program entry sees it: the platform's toolkit started,
// the windows, the bridge to the pages and the event loop. Each platform supplies one:
// src/shell/gtk/ (GTK 3 and WebKitGTK) here; on macOS, AppKit and WKWebView
// (docs/porting-macos.md maps each method).
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "general/app_handle.hpp"
#include "shell/bridge_router.hpp"

namespace app::shell {

class WindowShell : public general::AppHandle, public WindowHost {
 public:
  struct Options {
    bool automation = false;              // driven by a WebDriver session (end-to-end tests)
    nlohmann::json facts;                 // the application and system facts pages read
    std::string content_security_policy;  // sent with every embedded page
  };

  // The router that answers page messages; set once, before the first window.
  virtual void attach(BridgeRouter& router) = 0;

  // Runs the event loop on the main thread until the application quits.
  virtual void run_event_loop() = 0;
};

// Starts the platform's toolkit on the calling thread, which becomes the main thread, and
// makes the shell with the embedded pages' scheme. Called once, before any window.
std::unique_ptr<WindowShell> start_window_shell(WindowShell::Options options);

}  // namespace app::shell

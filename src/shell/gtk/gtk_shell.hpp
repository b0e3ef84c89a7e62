#pragma once
// The window shell on GTK 3 and WebKitGTK: owns the web context and every window, carries
// page messages to the bridge router and events into the pages. All window work happens on
// the main thread; the AppHandle entry points may be called from any thread.
#include <webkit2/webkit2.h>

#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "shell/bridge_router.hpp"
#include "shell/window_options.hpp"
#include "shell/window_shell.hpp"

namespace app::shell::gtk {

class GtkShell final : public WindowShell {
 public:
  struct Options {
    bool automation = false;  // driven by WebKitWebDriver
    nlohmann::json facts;
  };

  explicit GtkShell(Options options);
  ~GtkShell() override;
  GtkShell(const GtkShell&) = delete;
  GtkShell& operator=(const GtkShell&) = delete;

  // WindowShell (main thread)
  void attach(BridgeRouter& router) override { router_ = &router; }
  void run_event_loop() override;

  WebKitWebContext* context() const { return context_; }
  WebKitWebView* view_of(std::string_view label) const;

  // AppHandle (any thread)
  Result<Unit, std::string> emit_all(std::string_view event, const nlohmann::json& payload) override;
  void listen_global(std::string event, std::function<void(const nlohmann::json&)> listener) override;
  bool close_window(std::string_view label) override;
  bool show_window(std::string_view label) override;

  // WindowHost (main thread)
  void emit_from_page(std::string_view source_label, const std::string& event, const nlohmann::json& payload) override;
  Result<Unit, std::string> emit_to(std::string_view source_label, std::string_view target_label,
                                    const std::string& event, const nlohmann::json& payload) override;
  Result<WindowId, std::string> create_window(const WindowOptions& options) override;
  bool focus_window(std::string_view label) override;
  bool window_exists(std::string_view label) override;
  std::size_t window_count() override;

  // A POST of files.writeBytes on the pages' scheme (main thread): checked like a script
  // message (the app's page, the window's frame token), then handed to the router.
  void handle_bytes_request(WebKitURISchemeRequest* request);

  // For the automation session: a new window for the driver.
  WebKitWebView* create_automation_window();

 private:
  struct ShellWindow;

  static gboolean on_script_message(WebKitUserContentManager*, JSCValue* value, WebKitScriptMessageReply* reply,
                                    gpointer data);
  static gboolean on_decide_policy(WebKitWebView* view, WebKitPolicyDecision* decision, WebKitPolicyDecisionType type,
                                   gpointer data);
  static gboolean on_permission_request(WebKitWebView* view, WebKitPermissionRequest* request, gpointer data);
  static void on_destroy(GtkWidget* widget, gpointer data);
  static void on_web_process_terminated(WebKitWebView* view, WebKitWebProcessTerminationReason reason, gpointer data);

  void handle_message(ShellWindow& window, JSCValue* value, WebKitScriptMessageReply* reply);
  void answer_later(const std::string& label, const std::string& ticket, const BridgeAnswer& result);
  void deliver(const std::string& event, const nlohmann::json& payload, const nlohmann::json& source,
               const std::vector<ShellWindow*>& targets);
  void dispatch_to_listeners(const std::string& event, const nlohmann::json& payload);
  std::vector<ShellWindow*> open_windows() const;
  void window_gone(ShellWindow* window);

  Options options_;
  WebKitWebContext* context_ = nullptr;
  WebKitSettings* settings_ = nullptr;
  WebKitWebsitePolicies* website_policies_ = nullptr;
  BridgeRouter* router_ = nullptr;
  WebKitWebView* shared_process_view_ = nullptr;
  WindowId last_window_id_ = 0;  // main's view: the splash shares its web process
  std::map<std::string, std::unique_ptr<ShellWindow>, std::less<>> windows_;
  std::vector<std::unique_ptr<ShellWindow>> closing_;
  std::mutex listeners_mutex_;
  std::multimap<std::string, std::function<void(const nlohmann::json&)>, std::less<>> listeners_;
  int automation_windows_ = 0;
};

}  // namespace app::shell::gtk

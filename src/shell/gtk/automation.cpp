/*
 * Answers an automation session's requests for web views: a started session is told the program's
 * name and version and gets a handler that hands out one view per request. The shell is passed on
 * as a plain pointer, so it must outlive these signals.
 */
#include "shell/gtk/automation.hpp"

#include "general/log.hpp"
#include "general/product_identity.hpp"

namespace app::shell::gtk {
namespace {

constexpr std::string_view kModule = "app::shell::automation";

struct SessionState {
  GtkShell* shell;
  bool main_handed_out = false;
};

WebKitWebView* on_create_web_view(WebKitAutomationSession*, gpointer data) {
  auto* state = static_cast<SessionState*>(data);
  // The flag is set before the lookup: if there is no main window at the first request, this
  // session gets a new window and does not try main again.
  if (!state->main_handed_out) {
    state->main_handed_out = true;
    if (WebKitWebView* main = state->shell->view_of("main")) return main;
  }
  return state->shell->create_automation_window();
}

void on_automation_started(WebKitWebContext*, WebKitAutomationSession* session, gpointer data) {
  auto* shell = static_cast<GtkShell*>(data);
  log::info(kModule, "automation session started");
  WebKitApplicationInfo* info = webkit_application_info_new();
  webkit_application_info_set_name(info, std::string(general::kProductName).c_str());
  webkit_application_info_set_version(info, 2, 1, 4);
  webkit_automation_session_set_application_info(session, info);
  webkit_application_info_unref(info);
  // Each session has its own state, deleted when the signal's closure goes away.
  g_signal_connect_data(session, "create-web-view", G_CALLBACK(on_create_web_view), new SessionState{shell},
                        [](gpointer p, GClosure*) { delete static_cast<SessionState*>(p); }, GConnectFlags(0));
}

}  // namespace

void enable_automation(GtkShell& shell) {
  g_signal_connect(shell.context(), "automation-started", G_CALLBACK(on_automation_started), &shell);
}

}  // namespace app::shell::gtk

#include "shell/gtk/gtk_shell.hpp"
#include "general/safe_text.hpp"

#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <optional>

#include "general/log.hpp"
#include "shell/app_identity.hpp"
#include "shell/gtk/bridge_script.hpp"
#include "shell/gtk/main_thread.hpp"
#include "shell/gtk/window_placement.hpp"
#include "shell/url_opener.hpp"

namespace app::shell::gtk {
namespace {

constexpr std::string_view kModule = "app::shell::window";

bool page_is_ours(WebKitWebView* view) {
  const char* uri = webkit_web_view_get_uri(view);
  return uri && is_app_url(uri);
}

// Only while the message handler runs: `context` is then the JS context WebKit makes reply
// values in (see handle_message).
void reply_text(WebKitScriptMessageReply* reply, JSCContext* context, const std::string& text) {
  JSCValue* value = jsc_value_new_string(context, text.c_str());
  webkit_script_message_reply_return_value(reply, value);
  g_object_unref(value);
}

void answer(WebKitScriptMessageReply* reply, JSCContext* context, const BridgeAnswer& result) {
  reply_text(reply, context, encode_bridge_answer(result));
}

// Ends a bytes request with the bridge's answer text (a refusal too is a JSON answer).
void finish_bytes(WebKitURISchemeRequest* request, const BridgeAnswer& result) {
  const std::string text = encode_bridge_answer(result);
  GBytes* body = g_bytes_new(text.data(), text.size());
  GInputStream* stream = g_memory_input_stream_new_from_bytes(body);
  WebKitURISchemeResponse* response = webkit_uri_scheme_response_new(stream, static_cast<gint64>(text.size()));
  constexpr const char* kType = "application/json; charset=utf-8";
  webkit_uri_scheme_response_set_content_type(response, kType);
  SoupMessageHeaders* headers = soup_message_headers_new(SOUP_MESSAGE_HEADERS_RESPONSE);
  soup_message_headers_append(headers, "Content-Type", kType);
  soup_message_headers_append(headers, "Cache-Control", "no-store");
  webkit_uri_scheme_response_set_http_headers(response, headers);
  webkit_uri_scheme_request_finish_with_response(request, response);
  g_object_unref(response);
  g_object_unref(stream);
  g_bytes_unref(body);
}

// The request body, or nothing when it holds more than `limit` bytes.
std::optional<std::string> read_body(WebKitURISchemeRequest* request, std::size_t limit) {
  GInputStream* stream = webkit_uri_scheme_request_get_http_body(request);
  std::string body;
  if (!stream) return body;
  char chunk[1 << 16];
  gssize n = 0;
  while ((n = g_input_stream_read(stream, chunk, sizeof chunk, nullptr, nullptr)) > 0) {
    body.append(chunk, static_cast<std::size_t>(n));
    if (body.size() > limit) break;
  }
  g_object_unref(stream);
  if (n < 0 || body.size() > limit) return std::nullopt;
  return body;
}

}  // namespace

struct GtkShell::ShellWindow {
  GtkShell* shell = nullptr;
  std::string label;
  WindowId id = 0;
  GtkWidget* window = nullptr;
  WebKitWebView* view = nullptr;
  WebKitUserContentManager* content = nullptr;
  int crash_reloads = 0;  // pages reloaded after their web process crashed
  std::string frame_token = new_frame_token();  // known to the top frame's bridge script only

  ~ShellWindow() {
    if (content) {
      g_signal_handlers_disconnect_by_data(content, this);
      g_object_unref(content);
    }
  }
};

GtkShell::GtkShell(Options options) : options_(std::move(options)) {
  context_ = webkit_web_context_new();
  // The pages come from memory: no page cache, no disk cache needed.
  webkit_web_context_set_cache_model(context_, WEBKIT_CACHE_MODEL_DOCUMENT_VIEWER);
  if (options_.automation) webkit_web_context_set_automation_allowed(context_, TRUE);

  settings_ = webkit_settings_new();
  webkit_settings_set_enable_media_stream(settings_, TRUE);
  // Under automation (tests, the headless demo) there is no camera or microphone: WebKit's
  // fake capture devices stand in so the capture pages can run.
  if (options_.automation) webkit_settings_set_enable_mock_capture_devices(settings_, TRUE);
  webkit_settings_set_media_playback_requires_user_gesture(settings_, FALSE);
  webkit_settings_set_javascript_can_open_windows_automatically(settings_, FALSE);
  webkit_settings_set_enable_developer_extras(settings_, FALSE);
  webkit_settings_set_enable_back_forward_navigation_gestures(settings_, FALSE);
  webkit_settings_set_hardware_acceleration_policy(settings_, WEBKIT_HARDWARE_ACCELERATION_POLICY_NEVER);
  // The station's own pages play their test sounds unasked (the speaker test's clips, Web
  // Audio): a view's default policy lets media autoplay only without sound.
  website_policies_ = webkit_website_policies_new_with_policies("autoplay", WEBKIT_AUTOPLAY_ALLOW, nullptr);
}

void GtkShell::run_event_loop() { gtk_main(); }

GtkShell::~GtkShell() {
  g_clear_object(&website_policies_);
  g_clear_object(&settings_);
  g_clear_object(&context_);
}

WebKitWebView* GtkShell::view_of(std::string_view label) const {
  const auto it = windows_.find(label);
  return it == windows_.end() ? nullptr : it->second->view;
}

Result<WindowId, std::string> GtkShell::create_window(const WindowOptions& options) {
  if (windows_.count(options.label)) return Err{"a window labelled `" + options.label + "` already exists"};
  if (!router_) return Err{std::string("the shell has no bridge")};

  auto w = std::make_unique<ShellWindow>();
  w->shell = this;
  w->label = options.label;
  w->id = ++last_window_id_;
  w->content = webkit_user_content_manager_new();
  WebKitUserScript* script = webkit_user_script_new(
      bridge_script(options.label, options_.facts, kMaxBridgeMessageBytes, w->frame_token).c_str(),
      WEBKIT_USER_CONTENT_INJECT_TOP_FRAME,
      WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, nullptr, nullptr);
  webkit_user_content_manager_add_script(w->content, script);
  webkit_user_script_unref(script);
  webkit_user_content_manager_register_script_message_handler_with_reply(w->content, kBridgeHandlerName, nullptr);
  g_signal_connect(w->content, (std::string("script-message-with-reply-received::") + kBridgeHandlerName).c_str(),
                   G_CALLBACK(on_script_message), w.get());

  // The splash shares main's web process; every other window gets its own.
  const bool share = shared_process_view_ && options.label == "splashscreen";
  // A related view takes over the automation flag of the view it shares a process with.
  GObject* view_object =
      share ? G_OBJECT(g_object_new(WEBKIT_TYPE_WEB_VIEW, "related-view", shared_process_view_, "user-content-manager",
                                    w->content, "settings", settings_, "website-policies", website_policies_, nullptr))
            : G_OBJECT(g_object_new(WEBKIT_TYPE_WEB_VIEW, "web-context", context_, "user-content-manager", w->content,
                                    "settings", settings_, "website-policies", website_policies_, "is-controlled-by-automation",
                                    options_.automation ? TRUE : FALSE, nullptr));
  if (!view_object) return Err{"the web view of `" + options.label + "` could not be created"};
  w->view = WEBKIT_WEB_VIEW(view_object);
  if (options.label == "main") shared_process_view_ = w->view;

  g_signal_connect(w->view, "decide-policy", G_CALLBACK(on_decide_policy), w.get());
  g_signal_connect(w->view, "permission-request", G_CALLBACK(on_permission_request), w.get());
  g_signal_connect(w->view, "web-process-terminated", G_CALLBACK(on_web_process_terminated), w.get());
  GdkRGBA background{0.137, 0.145, 0.169, 1.0};  // the splash colour until the page paints
  webkit_web_view_set_background_color(w->view, &background);

  w->window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
  gtk_window_set_role(GTK_WINDOW(w->window), options.label.c_str());
  apply_window_options(GTK_WINDOW(w->window), options);
  gtk_container_add(GTK_CONTAINER(w->window), GTK_WIDGET(w->view));
  gtk_widget_show(GTK_WIDGET(w->view));
  g_signal_connect(w->window, "destroy", G_CALLBACK(on_destroy), w.get());

  webkit_web_view_load_uri(w->view, options.url.c_str());
  if (options.visible) {
    gtk_widget_show(w->window);
    if (options.focus) gtk_window_present(GTK_WINDOW(w->window));
  } else {
    gtk_widget_realize(w->window);
  }
  const WindowId id = w->id;
  windows_.emplace(options.label, std::move(w));
  return id;
}

std::vector<GtkShell::ShellWindow*> GtkShell::open_windows() const {
  std::vector<ShellWindow*> out;
  for (const auto& [label, w] : windows_) out.push_back(w.get());
  return out;
}

bool GtkShell::close_window(std::string_view label) {
  return call_on_main<bool>([this, label = std::string(label)] {
    auto it = windows_.find(label);
    if (it == windows_.end()) return false;
    // The label is free at once; the widget goes at the loop's next turn (the request may
    // come from this very page).
    ShellWindow* w = it->second.get();
    closing_.push_back(std::move(it->second));
    windows_.erase(it);
    GtkWidget* widget = w->window;
    g_idle_add(
        [](gpointer data) -> gboolean {
          gtk_widget_destroy(GTK_WIDGET(data));
          return G_SOURCE_REMOVE;
        },
        widget);
    return true;
  });
}

bool GtkShell::show_window(std::string_view label) {
  return call_on_main<bool>([this, label = std::string(label)] {
    auto it = windows_.find(label);
    if (it == windows_.end()) return false;
    gtk_widget_show(it->second->window);
    gtk_window_present(GTK_WINDOW(it->second->window));
    return true;
  });
}

bool GtkShell::focus_window(std::string_view label) {
  auto it = windows_.find(label);
  if (it == windows_.end()) return false;
  gtk_window_present(GTK_WINDOW(it->second->window));
  gtk_widget_grab_focus(GTK_WIDGET(it->second->view));
  return true;
}

bool GtkShell::window_exists(std::string_view label) { return windows_.count(label) > 0; }
std::size_t GtkShell::window_count() { return windows_.size(); }

void GtkShell::on_destroy(GtkWidget*, gpointer data) {
  auto* w = static_cast<ShellWindow*>(data);
  w->shell->window_gone(w);
}

void GtkShell::window_gone(ShellWindow* window) {
  const std::string label = window->label;
  const WindowId id = window->id;
  log::info(kModule, "window destroyed: " + label);
  if (auto it = windows_.find(label); it != windows_.end() && it->second.get() == window) windows_.erase(it);
  std::erase_if(closing_, [&](const auto& w) { return w.get() == window; });
  if (shared_process_view_ && !view_of("main")) shared_process_view_ = nullptr;
  if (windows_.empty() && closing_.empty()) {
    // The last window is gone: the process ends from inside the loop, once the loop has sent what is pending
    // (an automation driver waits for the answer to its last close).
    log::info(kModule, "last window closed, quitting");
    g_idle_add_full(
        G_PRIORITY_LOW,
        [](gpointer) -> gboolean {
          std::fflush(nullptr);
          _exit(0);
        },
        nullptr, nullptr);
    return;
  }
  deliver(std::string(kWindowDestroyedEvent), nlohmann::json{{"label", label}, {"id", id}}, nullptr, open_windows());
}

void GtkShell::deliver(const std::string& event, const nlohmann::json& payload, const nlohmann::json& source,
                       const std::vector<ShellWindow*>& targets) {
  nlohmann::json message{{"event", event}, {"payload", payload}};
  if (source.is_string()) message["windowLabel"] = source;  // only events that a window emitted
  const std::string text = message.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  for (ShellWindow* w : targets) {
    if (!page_is_ours(w->view)) continue;  // a page that left the app gets nothing
    GVariantBuilder args;
    g_variant_builder_init(&args, G_VARIANT_TYPE("a{sv}"));
    g_variant_builder_add(&args, "{sv}", "m", g_variant_new_string(text.c_str()));
    webkit_web_view_call_async_javascript_function(w->view, kDeliverCall, -1, g_variant_builder_end(&args), nullptr,
                                                   nullptr, nullptr, nullptr, nullptr);
  }
}

void GtkShell::dispatch_to_listeners(const std::string& event, const nlohmann::json& payload) {
  std::vector<std::function<void(const nlohmann::json&)>> matching;
  {
    std::lock_guard lock(listeners_mutex_);
    auto [begin, end] = listeners_.equal_range(event);
    for (auto it = begin; it != end; ++it) matching.push_back(it->second);
  }
  for (auto& listener : matching) listener(payload);
}

Result<Unit, std::string> GtkShell::emit_all(std::string_view event, const nlohmann::json& payload) {
  // Never waits for the main thread: a caller may hold a lock the main thread wants.
  run_on_main([this, event = std::string(event), payload] {
    deliver(event, payload, nullptr, open_windows());
    dispatch_to_listeners(event, payload);
  });
  return Unit{};
}

void GtkShell::listen_global(std::string event, std::function<void(const nlohmann::json&)> listener) {
  std::lock_guard lock(listeners_mutex_);
  listeners_.emplace(std::move(event), std::move(listener));
}

void GtkShell::emit_from_page(std::string_view source_label, const std::string& event, const nlohmann::json& payload) {
  dispatch_to_listeners(event, payload);
  deliver(event, payload, std::string(source_label), open_windows());
}

Result<Unit, std::string> GtkShell::emit_to(std::string_view source_label, std::string_view target_label,
                                            const std::string& event, const nlohmann::json& payload) {
  auto it = windows_.find(target_label);
  if (it == windows_.end()) return Err{"window `" + general::refused_value(target_label) + "` not found"};
  deliver(event, payload, std::string(source_label), {it->second.get()});
  return Unit{};
}

gboolean GtkShell::on_script_message(WebKitUserContentManager*, JSCValue* value, WebKitScriptMessageReply* reply,
                                     gpointer data) {
  auto* w = static_cast<ShellWindow*>(data);
  w->shell->handle_message(*w, value, reply);
  return TRUE;
}

// A call's answer goes back as the message's reply only while this handler runs. WebKit makes
// reply values in one shared JS context, which it lets go after 10 s without script messages:
// a value made later in the context the message came with is copied from a JS machine that
// WebKit has let go into a new one, and the station once died of it (a segfault in JavaScriptCore
// 10 s into a late gateway reply). So an answer that comes later goes to the page as a call of
// its answer function with the call's ticket (no JS value on this side), the reply saying so.
void GtkShell::handle_message(ShellWindow& window, JSCValue* value, WebKitScriptMessageReply* reply) {
  JSCContext* context = jsc_value_get_context(value);
  if (!page_is_ours(window.view)) {
    answer(reply, context, Err{std::string("the bridge serves only the app's own pages")});
    return;
  }
  if (!jsc_value_is_string(value)) {
    answer(reply, context, Err{std::string("message is not a JSON text")});
    return;
  }
  char* text = jsc_value_to_string(value);
  const auto call = main_frame_call(text ? std::string_view(text) : std::string_view(), window.frame_token);
  if (!call) {
    g_free(text);
    answer(reply, context, Err{std::string("the bridge serves only the main frame of the app's pages")});
    return;
  }
  struct Pending {
    bool handler_returned = false;
    std::optional<BridgeAnswer> answer;
  };
  auto pending = std::make_shared<Pending>();
  router_->handle(window.label, call->message,
                  [this, pending, label = window.label, ticket = std::string(call->ticket)](BridgeAnswer result) {
                    auto shared = std::make_shared<BridgeAnswer>(std::move(result));
                    run_on_main([this, pending, label, ticket, shared] {
                      if (pending->handler_returned) answer_later(label, ticket, *shared);
                      else pending->answer = std::move(*shared);
                    });
                  });
  g_free(text);
  pending->handler_returned = true;
  if (pending->answer) answer(reply, context, *pending->answer);
  else reply_text(reply, context, kLaterReply);
}

void GtkShell::answer_later(const std::string& label, const std::string& ticket, const BridgeAnswer& result) {
  const auto it = windows_.find(label);
  if (it == windows_.end() || !page_is_ours(it->second->view)) return;  // nobody waits for it any more
  const std::string text = encode_bridge_answer(result);
  GVariantBuilder args;
  g_variant_builder_init(&args, G_VARIANT_TYPE("a{sv}"));
  g_variant_builder_add(&args, "{sv}", "t", g_variant_new_string(ticket.c_str()));
  g_variant_builder_add(&args, "{sv}", "a", g_variant_new_string(text.c_str()));
  webkit_web_view_call_async_javascript_function(it->second->view, kAnswerCall, -1, g_variant_builder_end(&args), nullptr,
                                                 nullptr, nullptr, nullptr, nullptr);
}

void GtkShell::handle_bytes_request(WebKitURISchemeRequest* request) {
  WebKitWebView* view = webkit_uri_scheme_request_get_web_view(request);
  ShellWindow* window = nullptr;
  for (const auto& [label, w] : windows_)
    if (w->view == view) window = w.get();
  if (!window || !router_ || !page_is_ours(view))
    return finish_bytes(request, Err{std::string("the bridge serves only the app's own pages")});
  // The token is checked before the body is read: only the bridge script of the top frame
  // holds it, and it always posts a plain byte array.
  SoupMessageHeaders* headers = webkit_uri_scheme_request_get_http_headers(request);
  if (!headers || !is_frame_token(soup_message_headers_get_one(headers, kFrameTokenHeader), window->frame_token))
    return finish_bytes(request, Err{std::string("the bridge serves only the main frame of the app's pages")});
  const char* encoded = soup_message_headers_get_one(headers, kBytesMessageHeader);
  char* message = encoded ? g_uri_unescape_string(encoded, nullptr) : nullptr;
  if (!message) return finish_bytes(request, Err{std::string("bytes arrived without a readable message")});
  const std::string text(message);
  g_free(message);
  auto body = read_body(request, kMaxBridgeMessageBytes);
  if (!body)
    return finish_bytes(request, Err{"bytes are unreadable or more than the limit of " +
                                     std::to_string(kMaxBridgeMessageBytes)});
  g_object_ref(request);
  router_->handle_bytes(window->label, text, *body, [request](BridgeAnswer result) {
    auto shared = std::make_shared<BridgeAnswer>(std::move(result));
    run_on_main([request, shared] {
      finish_bytes(request, *shared);
      g_object_unref(request);
    });
  });
}

gboolean GtkShell::on_decide_policy(WebKitWebView*, WebKitPolicyDecision* decision, WebKitPolicyDecisionType type,
                                    gpointer) {
  if (type == WEBKIT_POLICY_DECISION_TYPE_RESPONSE) return FALSE;
  WebKitNavigationAction* action =
      webkit_navigation_policy_decision_get_navigation_action(WEBKIT_NAVIGATION_POLICY_DECISION(decision));
  const char* uri_text = webkit_uri_request_get_uri(webkit_navigation_action_get_request(action));
  const std::string uri = uri_text ? uri_text : "";
  if (type == WEBKIT_POLICY_DECISION_TYPE_NAVIGATION_ACTION &&
      (is_app_url(uri) || uri == "about:blank" || uri == "about:srcdoc"))
    return FALSE;
  webkit_policy_decision_ignore(decision);
  if ((uri.starts_with("http://") || uri.starts_with("https://")) && webkit_navigation_action_is_user_gesture(action)) {
    if (auto opened = open_url(uri); !opened) log::warn(kModule, "could not open " + uri + ": " + opened.error());
    else log::info(kModule, "opened in the browser: " + uri);
  } else {
    log::warn(kModule, "navigation blocked: " + uri);
  }
  return TRUE;
}

gboolean GtkShell::on_permission_request(WebKitWebView* view, WebKitPermissionRequest* request, gpointer) {
  const bool media = WEBKIT_IS_USER_MEDIA_PERMISSION_REQUEST(request) || WEBKIT_IS_DEVICE_INFO_PERMISSION_REQUEST(request);
  if (media && page_is_ours(view)) webkit_permission_request_allow(request);
  else webkit_permission_request_deny(request);
  return TRUE;
}

void GtkShell::on_web_process_terminated(WebKitWebView* view, WebKitWebProcessTerminationReason reason, gpointer data) {
  auto* w = static_cast<ShellWindow*>(data);
  log::error(kModule, "web process of window " + w->label + " ended (reason " + std::to_string(static_cast<int>(reason)) + ")");
  if (reason == WEBKIT_WEB_PROCESS_TERMINATED_BY_API) return;
  // A crashed page would stay blank for the rest of the run: load it again, a few times at
  // most, so that a page that crashes at once cannot loop.
  constexpr int kMaxCrashReloads = 3;
  if (w->crash_reloads >= kMaxCrashReloads) {
    log::error(kModule, "window " + w->label + " is not reloaded again after " + std::to_string(kMaxCrashReloads) + " crashes");
    return;
  }
  ++w->crash_reloads;
  log::warn(kModule, "reloading window " + w->label + " after its web process ended");
  webkit_web_view_reload(view);
}

WebKitWebView* GtkShell::create_automation_window() {
  WindowOptions options;
  options.label = "automation-" + std::to_string(++automation_windows_);
  options.url = app_url_for("/");
  if (auto created = create_window(options); !created) return nullptr;
  return view_of(options.label);
}

}  // namespace app::shell::gtk

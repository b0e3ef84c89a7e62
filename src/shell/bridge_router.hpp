#pragma once
// Everything a page asks of the shell arrives here as one JSON message:
//   {"kind":"invoke","command":..,"args":{..}}            a back-end command (dispatcher)
//   {"kind":"emit","event":..,"payload":..}               back-end listeners and every window
//   {"kind":"emitTo","label":..,"event":..,"payload":..}  one window
//   {"kind":"window","op":"create"|"close"|"show"|"focus"|"exists"|"label", "label":.., "options":{..}}
//   {"kind":"file","op":"exists"|"readText"|"readBytes"|"writeText"|"mkdir"|"remove",
//    "path":.., "base":"resource"|"appData", "text":.., "ownerOnly":.., "recursive":..}
//   {"kind":"http","request":{url, method, headers, query, body|bodyBase64, timeoutSeconds}}
//   {"kind":"facts"} and {"kind":"openUrl","url":..}
// Bytes travel apart from the JSON text (handle_bytes): the message
//   {"kind":"file","op":"writeBytes","path":..,"base":..,"ownerOnly":..} comes with the raw bytes.
// Each message gets exactly one answer: a JSON value or the rejection text. Commands and
// shell facilities are separate: only "invoke" reaches the dispatcher.
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "general/caller_lanes.hpp"
#include "general/deployment.hpp"
#include "general/result.hpp"
#include "invoke/dispatcher.hpp"
#include "shell/page_files.hpp"
#include "shell/url_allowlist.hpp"
#include "shell/window_options.hpp"

namespace app::shell {

// Every window the shell makes gets its own number, never given again in the process: windows
// that share a label one after the other are told apart by it (the destroyed notice carries it).
using WindowId = std::uint64_t;

// What the window shell does for the router; called on the main thread.
class WindowHost {
 public:
  virtual ~WindowHost() = default;
  // To the back end's listeners and to every window.
  virtual void emit_from_page(std::string_view source_label, const std::string& event, const nlohmann::json& payload) = 0;
  virtual Result<Unit, std::string> emit_to(std::string_view source_label, std::string_view target_label,
                                            const std::string& event, const nlohmann::json& payload) = 0;
  // The new window's id; refused when the label is in use.
  virtual Result<WindowId, std::string> create_window(const WindowOptions& options) = 0;
  virtual bool close_window(std::string_view label) = 0;
  virtual bool show_window(std::string_view label) = 0;
  virtual bool focus_window(std::string_view label) = 0;
  virtual bool window_exists(std::string_view label) = 0;
  virtual std::size_t window_count() = 0;
};

using BridgeAnswer = Result<nlohmann::json, std::string>;
// Called exactly once per message, possibly later and from a worker thread.
using BridgeReply = std::function<void(BridgeAnswer)>;

// The text handed back to the page: {"ok":true,"value":..} or {"ok":false,"error":".."}.
std::string encode_bridge_answer(const BridgeAnswer& answer);

inline constexpr std::size_t kMaxBridgeMessageBytes = 32u << 20;
// The most windows open at once (hidden ones included). The station opens four at the most
// (main, splash, the test window and the screen test); each window is a web process of its
// own that takes about 100 MB.
inline constexpr std::size_t kMaxOpenWindows = 6;
// The deepest nesting of arrays and objects a bridge message may have.
inline constexpr std::size_t kMaxMessageDepth = 128;

// One window's HTTP requests: a page has a handful under way at once (at start: trace id,
// version check, snapshot items, product match, graphics classes), so 16 run at once and
// slow ones never hold up the others; 48 more wait their turn, and past those 64 a request
// is refused. Each runs at most the deployment's time-out (Config::max_http_seconds). A request
// waits on the network, not the CPU, so none steps aside.
inline constexpr general::LaneBounds kHttpLanes{16, 0, 48};

class BridgeRouter {
 public:
  struct Config {
    std::filesystem::path resource_dir;
    std::filesystem::path user_data_dir;
    std::vector<std::string> allowed_url_patterns;
    std::size_t max_message_bytes = kMaxBridgeMessageBytes;
    // A page's request ends after its own timeoutSeconds, and never later than this.
    double max_http_seconds = general::deployment().http_timeout_seconds;
    // Files of the resource folder that pages may neither write nor remove (the open log file).
    std::vector<std::filesystem::path> kept_files = {};
    std::size_t max_windows = kMaxOpenWindows;
  };

  BridgeRouter(Config config, invoke::CommandDispatcher& dispatcher, WindowHost& windows);
  ~BridgeRouter();

  void handle(std::string_view source_label, std::string_view message, BridgeReply reply);
  // A message that carries raw bytes beside its JSON text; only file writes take bytes.
  // Goes through the same checks and file helpers as handle(); `bytes` is written before the
  // call returns, so the caller may free it afterwards.
  void handle_bytes(std::string_view source_label, std::string_view message, std::string_view bytes, BridgeReply reply);

  const UrlAllowlist& allowlist() const { return allowlist_; }

 private:
  BridgeAnswer handle_window(std::string_view source_label, const nlohmann::json& message);
  Result<nlohmann::json, std::string> parse_message(std::string_view text) const;
  // `bytes` is the raw content of writeBytes; the other operations take none.
  BridgeAnswer handle_file(const nlohmann::json& message, const std::string_view* bytes = nullptr);
  void handle_http(std::string_view source_label, const nlohmann::json& message, BridgeReply reply);

  Config config_;
  invoke::CommandDispatcher& dispatcher_;
  WindowHost& windows_;
  UrlAllowlist allowlist_;
  PageFiles resource_files_;
  PageFiles user_files_;
  general::CallerLanes http_lanes_{kHttpLanes};
};

}  // namespace app::shell

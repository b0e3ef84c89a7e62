/*
 * Takes a page's message through size, nesting and parse checks, then hands it by kind to the
 * dispatcher, the window host, the file helpers or the HTTP lanes. Window, file, event, facts and
 * openUrl messages are answered before handle() returns; an invoke is answered when the dispatcher
 * calls back, and an accepted HTTP request from its lane task. Errors pass up as Result values
 * until one place gives them to the reply. File bytes enter by handle_bytes() but share the
 * parsing and the file code with handle().
 */
#include "shell/bridge_router.hpp"

#include <algorithm>
#include <memory>

#include "general/log.hpp"
#include "general/safe_text.hpp"
#include "shell/app_facts.hpp"
#include "shell/base64.hpp"
#include "shell/page_http.hpp"
#include "shell/url_opener.hpp"

namespace app::shell {
namespace {

constexpr std::string_view kModule = "app::shell::bridge";

// An absent field, a null and a value of another type all give the same error, which names the
// key.
Result<std::string, std::string> text_field(const nlohmann::json& message, const char* key) {
  const auto it = message.find(key);
  if (it == message.end() || !it->is_string()) return Err{std::string("message needs a string `") + key + "`"};
  return it->get<std::string>();
}

// Only a JSON true counts: 1, "true" and null read as false and raise no error.
bool bool_field(const nlohmann::json& message, const char* key) {
  const auto it = message.find(key);
  return it != message.end() && it->is_boolean() && it->get<bool>();
}

// A missing payload becomes JSON null, so an event is always passed on with a value.
nlohmann::json payload_of(const nlohmann::json& message) {
  const auto it = message.find("payload");
  return it == message.end() ? nlohmann::json() : *it;
}

// Whether a JSON text nests arrays and objects deeper than `limit` (brackets inside strings
// do not count). Deeper messages are refused before parsing: copying and encoding a value
// recurse once per level.
bool nests_deeper_than(std::string_view text, std::size_t limit) {
  std::size_t depth = 0;
  bool in_string = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (in_string) {
      // Steps over the escaped character, so that an escaped quote does not end the string and
      // expose later brackets to the count.
      if (c == '\\') ++i;
      else if (c == '"') in_string = false;
    } else if (c == '"') {
      in_string = true;
    } else if (c == '[' || c == '{') {
      // Exactly `limit` levels pass: with a limit of 2, "[[" is accepted and the third bracket is
      // refused.
      if (++depth > limit) return true;
    } else if ((c == ']' || c == '}') && depth > 0) {
      // The depth > 0 test keeps a stray closing bracket from wrapping the unsigned count; such
      // text is left for the parser to reject.
      --depth;
    }
  }
  return false;
}

// A writeBytes message replaces the file unless it asks to append (`append: true`) or to write
// from an offset (`offset`: a whole number of bytes); not both.
Result<WritePlace, std::string> write_place_of(const nlohmann::json& message) {
  const bool append = bool_field(message, "append");
  const auto it = message.find("offset");
  // A null offset counts as absent.
  if (it == message.end() || it->is_null()) return append ? WritePlace::append() : WritePlace::replace();
  if (append) return Err{std::string("writeBytes takes `append` or `offset`, not both")};
  // The parser stores whole numbers from zero up as unsigned, so -1, 1.5 and even 4.0 are refused
  // here.
  if (!it->is_number_unsigned()) return Err{std::string("writeBytes `offset` must be a whole number of bytes")};
  return WritePlace::at(it->get<std::uint64_t>());
}

// An operation without a result answers JSON null on success.
BridgeAnswer unit_answer(const Result<Unit, std::string>& r) {
  if (!r) return Err{r.error()};
  return nlohmann::json();
}

}  // namespace

std::string encode_bridge_answer(const BridgeAnswer& answer) {
  const nlohmann::json j = answer ? nlohmann::json{{"ok", true}, {"value", *answer}}
                                  : nlohmann::json{{"ok", false}, {"error", answer.error()}};
  // By default dump() throws on invalid UTF-8, which a file's text may contain; here such bytes
  // become the replacement character and the page still gets its answer.
  return j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

// The parameter is moved from at once, so the later initialisers read config_ instead. This relies
// on config_ being declared before the members built from it.
BridgeRouter::BridgeRouter(Config config, invoke::CommandDispatcher& dispatcher, WindowHost& windows)
    : config_(std::move(config)),
      dispatcher_(dispatcher),
      windows_(windows),
      allowlist_(config_.allowed_url_patterns),
      resource_files_(PathScope(config_.resource_dir), PageFileRules{kMaxPageFileBytes, config_.kept_files}),
      user_files_(PathScope(config_.user_data_dir)) {}

// HTTP tasks hold `this` and read the allowlist, so the lanes are joined before any member goes
// away.
BridgeRouter::~BridgeRouter() { http_lanes_.join(); }

Result<nlohmann::json, std::string> BridgeRouter::parse_message(std::string_view text) const {
  if (text.size() > config_.max_message_bytes)
    return Err{"message of " + std::to_string(text.size()) + " bytes is larger than the limit of " +
               std::to_string(config_.max_message_bytes)};
  if (nests_deeper_than(text, kMaxMessageDepth))
    return Err{"message nests deeper than " + std::to_string(kMaxMessageDepth) + " levels"};
  // With exceptions turned off, malformed text yields a discarded value, which the next test turns
  // into an error.
  nlohmann::json message = nlohmann::json::parse(text, nullptr, false);
  if (message.is_discarded() || !message.is_object()) return Err{std::string("message is not a JSON object")};
  return message;
}

// The text and the bytes are held to the same limit separately, so one call may carry up to twice
// that amount.
void BridgeRouter::handle_bytes(std::string_view, std::string_view text, std::string_view bytes, BridgeReply reply) {
  if (bytes.size() > config_.max_message_bytes)
    return reply(Err{"bytes of " + std::to_string(bytes.size()) + " are more than the limit of " +
                     std::to_string(config_.max_message_bytes)});
  auto message = parse_message(text);
  if (!message) return reply(Err{message.error()});
  if (message->value("kind", "") != "file" || message->value("op", "") != "writeBytes")
    return reply(Err{std::string("only a file writeBytes message carries bytes")});
  reply(handle_file(*message, &bytes));
}

// Each branch returns once it has answered or passed the reply on. A new branch must do the same,
// or the unknown-kind error at the end would answer the message a second time.
void BridgeRouter::handle(std::string_view source_label, std::string_view text, BridgeReply reply) {
  auto parsed = parse_message(text);
  if (!parsed) return reply(Err{parsed.error()});
  nlohmann::json& message = *parsed;
  auto kind = text_field(message, "kind");
  if (!kind) {
    reply(Err{kind.error()});
    return;
  }

  if (*kind == "invoke") {
    auto command = text_field(message, "command");
    if (!command) return reply(Err{command.error()});
    // Missing and null args both reach the command as an empty object.
    const auto args = message.contains("args") && !message["args"].is_null() ? message["args"] : nlohmann::json::object();
    // The reply moves into the callback because the answer may come after this call has returned.
    dispatcher_.invoke(*command, args, invoke::CallerContext{std::string(source_label)},
                       [reply = std::move(reply)](invoke::Outcome outcome) {
                         if (!outcome) return reply(Err{outcome.error()});
                         // A command's text goes to the page as a JSON string, not parsed; a
                         // command that returned no text answers null.
                         reply(outcome->has_value() ? nlohmann::json(**outcome) : nlohmann::json());
                       });
    return;
  }
  if (*kind == "emit") {
    auto event = text_field(message, "event");
    if (!event) return reply(Err{event.error()});
    // Broadcasting reports no delivery result, so the page gets null in any case, whereas emitTo
    // can answer with an error.
    windows_.emit_from_page(source_label, *event, payload_of(message));
    return reply(nlohmann::json());
  }
  if (*kind == "emitTo") {
    auto event = text_field(message, "event");
    if (!event) return reply(Err{event.error()});
    auto label = text_field(message, "label");
    if (!label) return reply(Err{label.error()});
    return reply(unit_answer(windows_.emit_to(source_label, *label, *event, payload_of(message))));
  }
  if (*kind == "window") return reply(handle_window(source_label, message));
  if (*kind == "file") return reply(handle_file(message));
  if (*kind == "http") return handle_http(source_label, message, std::move(reply));
  if (*kind == "facts") return reply(app_facts());
  if (*kind == "openUrl") {
    auto url = text_field(message, "url");
    if (!url) return reply(Err{url.error()});
    auto opened = open_url(*url);
    if (!opened) log::warn(kModule, "openUrl refused: " + opened.error());
    return reply(unit_answer(opened));
  }
  reply(Err{"unknown message kind `" + general::refused_value(*kind) + "`"});
}

BridgeAnswer BridgeRouter::handle_window(std::string_view source_label, const nlohmann::json& message) {
  auto op = text_field(message, "op");
  if (!op) return Err{op.error()};
  // Answered before the message's own label is read, so a page learns its own window's label
  // whatever else it sends.
  if (*op == "label") return nlohmann::json(std::string(source_label));
  // Without a label an operation addresses the calling window.
  std::string label(source_label);
  if (auto it = message.find("label"); it != message.end() && !it->is_null()) {
    if (!it->is_string()) return Err{std::string("window label must be a string")};
    label = it->get<std::string>();
  }
  if (*op == "create") {
    auto options = window_options_from_json(label, message.value("options", nlohmann::json()));
    if (!options) return Err{options.error()};
    // With the default limit of 6, a request made while six windows are open is refused. Bad
    // options are reported before this limit is.
    if (windows_.window_count() >= config_.max_windows)
      return Err{"cannot open window `" + general::refused_value(label) + "`: " + std::to_string(config_.max_windows) +
                 " windows are open already, the most there may be; close one first"};
    auto created = windows_.create_window(*options);
    if (!created) return Err{created.error()};
    return nlohmann::json(*created);
  }
  // An absent window is a plain false here, while close, show and focus reject it as not found.
  if (*op == "exists") return nlohmann::json(windows_.window_exists(label));
  bool done = false;
  if (*op == "close") done = windows_.close_window(label);
  else if (*op == "show") done = windows_.show_window(label);
  else if (*op == "focus") done = windows_.focus_window(label);
  else return Err{"unknown window operation `" + general::refused_value(*op) + "`"};
  if (!done) return Err{"window `" + general::refused_value(label) + "` not found"};
  return nlohmann::json();
}

BridgeAnswer BridgeRouter::handle_file(const nlohmann::json& message, const std::string_view* bytes) {
  auto op = text_field(message, "op");
  if (!op) return Err{op.error()};
  auto path = text_field(message, "path");
  if (!path) return Err{path.error()};
  std::string base = "resource";
  if (const auto it = message.find("base"); it != message.end() && !it->is_null()) {
    if (!it->is_string()) return Err{std::string("file base must be a string")};
    base = it->get<std::string>();
  }
  // The base only selects one of two configured folders; its text is never used as part of a path.
  if (base != "resource" && base != "appData") return Err{"unknown file base `" + general::refused_value(base) + "`"};
  const bool user = base == "appData";
  if (user) {
    // The folder is made on demand for every appData operation, reads included. Passing ec keeps a
    // filesystem error from being thrown; the operation below then gives its own result.
    std::error_code ec;
    std::filesystem::create_directories(config_.user_data_dir, ec);
  }
  // The two helpers differ in their rules as well as their folder: the constructor gives the
  // resource one a size limit and the kept files.
  const PageFiles& files = user ? user_files_ : resource_files_;

  if (*op == "exists") {
    auto r = files.exists(*path);
    if (!r) return Err{r.error()};
    return nlohmann::json(*r);
  }
  if (*op == "readText" || *op == "readBytes") {
    auto r = files.read(*path);
    if (!r) return Err{r.error()};
    // Text goes into the answer as read, and encoding replaces any invalid UTF-8 in it; base64
    // keeps every byte, so readBytes is the one for exact content.
    return *op == "readText" ? nlohmann::json(std::move(r).value()) : nlohmann::json(base64_encode(*r));
  }
  if (*op == "writeText") {
    auto text = text_field(message, "text");
    if (!text) return Err{text.error()};
    return unit_answer(files.write(*path, *text, bool_field(message, "ownerOnly")));
  }
  if (*op == "writeBytes") {
    // handle() passes no pointer, so writeBytes sent as a plain message stops here. Zero bytes are
    // still valid: they arrive as a pointer to an empty view.
    if (!bytes) return Err{std::string("writeBytes carries its bytes beside the message, not in it")};
    auto place = write_place_of(message);
    if (!place) return Err{place.error()};
    return unit_answer(files.write(*path, *bytes, bool_field(message, "ownerOnly"), *place));
  }
  if (*op == "mkdir") return unit_answer(files.mkdir(*path, bool_field(message, "recursive")));
  if (*op == "remove") return unit_answer(files.remove(*path, bool_field(message, "recursive")));
  if (*op == "rename") {
    auto to = text_field(message, "to");
    if (!to) return Err{to.error()};
    return unit_answer(files.rename(*path, *to));
  }
  return Err{"unknown file operation `" + general::refused_value(*op) + "`"};
}

// Parsing, the address check and the time cap happen on the calling thread; only the transfer
// itself runs in a lane.
void BridgeRouter::handle_http(std::string_view source_label, const nlohmann::json& message, BridgeReply reply) {
  auto request = http_request_from_json(message.value("request", nlohmann::json()));
  if (!request) return reply(Err{request.error()});
  // Refuse at once, before any work is queued, when the address is not allowed.
  if (auto checked = allowlist_.check(request->url); !checked) {
    log::warn(kModule, "httpRequest refused: " + checked.error());
    return reply(Err{checked.error()});
  }
  // The cap only shortens: with a cap of 30 s, a request for 90 s gets 30 and one for 5 s keeps 5.
  request->timeout_seconds = std::min(request->timeout_seconds, config_.max_http_seconds);
  // The reply stays reachable here in case the lane refuses the request.
  auto answer = std::make_shared<BridgeReply>(std::move(reply));
  // The task owns its request and shares the reply with this function. The reply is called in the
  // task if the lane accepts it, and below if the lane refuses, which keeps it to one answer.
  auto accepted = http_lanes_.submit(source_label, [this, request = std::move(request).value(), answer] {
    auto response = perform_http_request(allowlist_, request);
    if (!response) return (*answer)(Err{response.error()});
    (*answer)(http_response_to_json(*response));
  });
  if (!accepted) {
    log::warn(kModule, "httpRequest refused: window " + accepted.error());
    (*answer)(Err{"httpRequest refused: window " + accepted.error()});
  }
}

}  // namespace app::shell

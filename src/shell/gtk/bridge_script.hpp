#pragma once
// The one script injected at document start into every page: defines window.__KELVRA__.
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace app::shell::gtk {

// The name of the script message handler the bridge posts to.
inline constexpr const char* kBridgeHandlerName = "kelvra";
// The event that tells every window that one was destroyed (payload {label}).
inline constexpr std::string_view kWindowDestroyedEvent = "kelvra://window-destroyed";
// The page function that receives events: one JSON text argument `m`.
inline constexpr const char* kDeliverCall = "window.__KELVRA_DELIVER__ && window.__KELVRA_DELIVER__(m)";

// files.writeBytes posts its bytes to this path of the pages' origin, with the window's frame
// token and the percent-encoded JSON message in these headers.
inline constexpr std::string_view kBytesPath = "/__kelvra/bytes";
inline constexpr const char* kFrameTokenHeader = "X-Kelvra-Frame";
inline constexpr const char* kBytesMessageHeader = "X-Kelvra-Message";

std::string bridge_script(std::string_view window_label, const nlohmann::json& facts, std::size_t max_message_bytes,
                          std::string_view frame_token);

// A fresh random token (32 hex digits) that the bridge script of one window prefixes to
// every message it posts.
std::string new_frame_token();

// The page function that receives a call's answer given after the shell's message handler
// returned: arguments `t` (the call's ticket) and `a` (the answer's JSON text).
inline constexpr const char* kAnswerCall = "window.__KELVRA_ANSWER__ && window.__KELVRA_ANSWER__(t, a)";
// The reply to a message whose answer comes later through kAnswerCall.
inline constexpr const char* kLaterReply = "later";
inline constexpr std::size_t kMaxTicketLength = 64;

// A call the top frame's bridge script posted: its ticket (digits, small letters and "-")
// and its message.
struct PostedCall {
  std::string_view ticket;
  std::string_view message;
};

// The call in a posted text (the token taken off), or nothing when the text does not start
// with the window's token (a subframe, or a page script, posting straight to the handler) or
// holds no ticket.
std::optional<PostedCall> main_frame_call(std::string_view posted, std::string_view frame_token);

// Whether a request's frame-token header names the window's token (never when absent or empty).
bool is_frame_token(const char* given, std::string_view frame_token);

}  // namespace app::shell::gtk

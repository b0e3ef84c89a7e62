#pragma once
// The one script injected at document start into every page: defines window.__KELVRA__.
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace app::shell::gtk {

// The name of the script message handler the bridge posts to.
inline constexpr const char* kBridgeHandlerName = "kelvra";
// The event that tells every window that one was destroyed (payload {label}).
inline constexpr std::string_view kWindowDestroyedEvent = "kelvra://window-destroyed";
// The page function that receives events: one JSON text argument `m`.
inline constexpr const char* kDeliverCall = "window.__KELVRA_DELIVER__ && window.__KELVRA_DELIVER__(m)";

std::string bridge_script(std::string_view window_label, const nlohmann::json& facts, std::size_t max_message_bytes);

}  // namespace app::shell::gtk

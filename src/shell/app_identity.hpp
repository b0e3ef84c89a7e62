#pragma once
// Where the station's own pages live: their scheme and origin, and the addresses inside it.
#include <string>
#include <string_view>

namespace app::shell {

// The embedded pages are served under this scheme and host only.
inline constexpr std::string_view kPageScheme = "kelvra";
inline constexpr std::string_view kPageOrigin = "kelvra://app";

// True when the address belongs to the embedded pages (same scheme and host).
bool is_app_url(std::string_view url);

// The address of an in-app page path ("/splashscreen.html", "inspection/keyboard").
// Refused (empty) for anything that names another origin.
std::string app_url_for(std::string_view page);

}  // namespace app::shell

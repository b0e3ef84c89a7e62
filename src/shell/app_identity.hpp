#pragma once
// Who the station is: product name, version, bundle identifier and the origin of its pages.
#include <string>
#include <string_view>

namespace app::shell {

inline constexpr std::string_view kProductName = "Kelvra";
inline constexpr std::string_view kVersion = "2.1.4";
inline constexpr std::string_view kBundleIdentifier = "com.vorn.inspection.laptop";
inline constexpr std::string_view kPackageName = "app";

// The embedded pages are served under this scheme and host only.
inline constexpr std::string_view kPageScheme = "kelvra";
inline constexpr std::string_view kPageOrigin = "kelvra://app";

// "app@2.1.4", built once per process.
const std::string& release_name();

// True when the address belongs to the embedded pages (same scheme and host).
bool is_app_url(std::string_view url);

// The address of an in-app page path ("/splashscreen.html", "inspection/keyboard").
// Refused (empty) for anything that names another origin.
std::string app_url_for(std::string_view page);

}  // namespace app::shell

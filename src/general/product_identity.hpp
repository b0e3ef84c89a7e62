#pragma once
// Who the station is as a product: name, version, bundle identifier and release name.
#include <string>
#include <string_view>

namespace app::general {

inline constexpr std::string_view kProductName = "Kelvra";
inline constexpr std::string_view kVersion = "2.1.4";
inline constexpr std::string_view kBundleIdentifier = "com.vorn.inspection.laptop";
inline constexpr std::string_view kPackageName = "app";

// "app@2.1.4", built once per process.
const std::string& release_name();

}  // namespace app::general

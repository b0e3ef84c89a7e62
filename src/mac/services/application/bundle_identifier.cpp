/*
 * Locates a bundle's information file and extracts its identifier, turning each failure into empty
 * text so that callers need no error path.
 */
#include "mac/services/application/bundle_identifier.hpp"

#include "mac/services/application/plist_value.hpp"

namespace app::mac::services::application {

std::string read_bundle_identifier(const std::filesystem::path& bundle) {
  std::error_code ec;
  std::filesystem::path info;
  // The first existing candidate is final: if it turns out unreadable or malformed, the other is
  // not tried.
  for (const char* candidate : {"Contents/Info.plist", "WrappedBundle/Info.plist"}) {
    if (std::filesystem::exists(bundle / candidate, ec)) {
      info = bundle / candidate;
      break;
    }
  }
  if (info.empty()) return "";
  const auto bytes = read_file_bytes(info.string());
  if (!bytes) return "";
  const auto value = utils::read_any_plist(*bytes);
  if (!value) return "";
  return dictionary_text(*value, "CFBundleIdentifier").value_or("");
}

}  // namespace app::mac::services::application

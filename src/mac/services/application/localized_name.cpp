/*
 * Finds a bundle's display name for one localisation. get_localized_name reads the file,
 * decode_strings_file turns its bytes into UTF-8, and display_name_in searches that text, with a
 * missing result at any stage ending the lookup.
 */
#include "mac/services/application/localized_name.hpp"
#include "general/file_bytes.hpp"

#include <re2/re2.h>

#include <fstream>
#include <iterator>

#include "general/utf8.hpp"
#include "mac/utils/plist_utils.hpp"

namespace app::mac::services::application {

namespace {

// Any white-space character (the Unicode White_Space set), not only ASCII blanks.
#define KELVRA_WS R"([\t\n\x{0B}\f\r \x{85}\x{A0}\x{1680}\x{2000}-\x{200A}\x{2028}\x{2029}\x{202F}\x{205F}\x{3000}])"

// Compiled once, on first use, and shared by later calls.
const RE2& unquoted_key_pattern() {
  static const RE2 pattern("CFBundleDisplayName" KELVRA_WS "*=" KELVRA_WS "*\"([^\"]+)\";");
  return pattern;
}
const RE2& quoted_key_pattern() {
  static const RE2 pattern("\"CFBundleDisplayName\"" KELVRA_WS "*=" KELVRA_WS "*\"([^\"]+)\";");
  return pattern;
}
#undef KELVRA_WS

}  // namespace

std::optional<std::string> decode_strings_file(std::string_view bytes) {
  if (bytes.size() >= 2 && static_cast<unsigned char>(bytes[0]) == 0xFF && static_cast<unsigned char>(bytes[1]) == 0xFE)
    return general::utf16_to_utf8(bytes, general::ByteOrder::LittleEndian, general::LoneSurrogate::Reject);
  if (!general::is_valid_utf8(bytes)) return std::nullopt;
  return std::string(bytes);
}

// The quoted-key line needs its own pattern, because the closing quote after the key stops the
// first one from matching. Both want at least one character in the value: CFBundleDisplayName =
// "Notes"; gives Notes, while an empty value falls through to the property-list parse.
std::optional<std::string> display_name_in(const std::string& text) {
  std::string value;
  if (RE2::PartialMatch(text, unquoted_key_pattern(), &value)) return value;
  if (RE2::PartialMatch(text, quoted_key_pattern(), &value)) return value;
  auto model = utils::parse_plist<ApplicationLprojModel>(text);
  if (!model) return std::nullopt;
  return model->display_name;
}

std::optional<std::string> get_localized_name(const std::filesystem::path& bundle, std::string_view localisation) {
  const auto file = bundle / "Contents" / "Resources" / (std::string(localisation) + ".lproj") / "InfoPlist.strings";
  const auto bytes = general::read_file_bytes(file);
  if (!bytes) return std::nullopt;
  const auto text = decode_strings_file(*bytes);
  if (!text) return std::nullopt;
  return display_name_in(*text);
}

}  // namespace app::mac::services::application

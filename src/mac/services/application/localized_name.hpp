#pragma once
// The Simplified Chinese display name of an application bundle, from its
// <localisation>.lproj/InfoPlist.strings file.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "record/record.hpp"

namespace app::mac::services::application {

// The property-list form of a localisation file.
struct ApplicationLprojModel {
  KELVRA_RECORD(ApplicationLprojModel)
  std::optional<std::string> display_name;
  std::optional<std::string> bundle_name;
  static constexpr auto fields() {
    return std::tuple{KELVRA_FIELD(display_name, "CFBundleDisplayName"), KELVRA_FIELD(bundle_name, "CFBundleName")};
  }
};

// The file's text: UTF-16 little-endian after an FF FE mark (the mark kept as the first
// character, a final odd byte dropped), otherwise UTF-8. Nothing when it does not decode.
std::optional<std::string> decode_strings_file(std::string_view bytes);

// CFBundleDisplayName from the text: the unquoted-key line, then the quoted-key line,
// then the text read as a property list.
std::optional<std::string> display_name_in(const std::string& text);

// get_localized_name: the display name in the bundle's localisation file, or nothing.
std::optional<std::string> get_localized_name(const std::filesystem::path& bundle, std::string_view localisation);

}  // namespace app::mac::services::application

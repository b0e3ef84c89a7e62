#pragma once
// The bundle identifier of an application bundle, from its information file.
#include <filesystem>
#include <string>

namespace app::mac::services::application {

// CFBundleIdentifier of "Contents/Info.plist" (or, when that does not exist,
// "WrappedBundle/Info.plist"), read as a property list of any form; empty text when
// there is no such file, it cannot be read, is no dictionary, or lacks a text member.
std::string read_bundle_identifier(const std::filesystem::path& bundle);

}  // namespace app::mac::services::application

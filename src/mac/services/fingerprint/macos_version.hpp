#pragma once
// Reading `sw_vers -productVersion` for the fingerprint check.
#include <string_view>

namespace app::mac::services::fingerprint {

// True when the version is greater than 10.12.3. Each dot-separated piece is read as a
// signed 32-bit number (unreadable pieces count as 0); only the first three take part,
// and missing ones count as 0, so "10.12" and "10.12.3.1" do not qualify.
bool version_after_10_12_3(std::string_view version);

}  // namespace app::mac::services::fingerprint

#pragma once
// Output volume of the machine under inspection.
#include <string_view>

namespace app::general::volume {

inline constexpr std::string_view kModule = "app::general::volume";

struct VolumeService {
  // Sets the system output volume to 100 through osascript and logs the runner's
  // outcome. Answers true whatever the outcome: the speaker test goes on regardless.
  static bool set_volume_max();
};

}  // namespace app::general::volume

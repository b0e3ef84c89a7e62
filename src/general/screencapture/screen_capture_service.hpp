#pragma once
// ScreenCaptureService: a half-size JPEG of the main display in the resource folder.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "general/screencapture/display_capture.hpp"

namespace app::general::screencapture {

inline constexpr std::string_view kModule = "app::general::screencapture";
inline constexpr std::string_view kCaptureFile = "inspection/full-screenshot.jpg";

struct ScreenCaptureService {
  // Captures the main display into <resource folder>/inspection/full-screenshot.jpg and
  // answers that relative path; empty text when there is no main display or a step
  // fails (the failure is logged).
  static std::string capture_screen(DisplayCapture& facility, const std::optional<std::filesystem::path>& resource_dir);
};

}  // namespace app::general::screencapture

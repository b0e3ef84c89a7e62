/*
 * Takes one picture of the main display and stores it as a JPEG file in a straight chain: list,
 * choose, capture, create the folder, halve, encode, write. A failing step logs its reason through
 * one helper and ends the call with empty text; a list without a primary display ends it likewise,
 * but without an error line. The platform's part comes in through the facility argument.
 */
#include "general/screencapture/screen_capture_service.hpp"

#include <chrono>
#include <fstream>
#include <thread>

#include "general/log.hpp"
#include "general/screencapture/duration_text.hpp"
#include "general/screencapture/picture_codec.hpp"
#include "record/record_dump.hpp"

namespace app::general::screencapture {

namespace fs = std::filesystem;

namespace {

constexpr int kJpegQuality = 50;

std::string failed(const std::string& what) {
  log::error(kModule, "screen capture failed: " + what);
  return "";
}

// Written on a thread of its own, which the caller joins.
bool write_on_own_thread(const fs::path& file, const std::string& bytes) {
  // Shared with the thread by reference and read only after the join, which orders the write
  // before the read.
  bool written = false;
  std::thread writer([&] {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Closed before the check, because buffered bytes may fail only when flushed. A failed open
    // shows here too, as the stream stays in its failed state.
    out.close();
    written = static_cast<bool>(out);
  });
  writer.join();
  return written;
}

}  // namespace

std::string ScreenCaptureService::capture_screen(DisplayCapture& facility, const std::optional<fs::path>& resource_dir) {
  auto displays = facility.list_displays();
  log::info(kModule, "screen start");
  if (!displays) return failed("the displays cannot be listed: " + displays.error().debug());
  if (!resource_dir) return failed("the resource folder is unknown");
  const fs::path target = *resource_dir / kCaptureFile;

  // Points into the displays vector, which must stay unchanged until the capture is done.
  const DisplayInfo* main = nullptr;
  for (const auto& display : *displays)
    if (display.is_primary) {
      main = &display;
      break;
    }
  if (!main) return "";

  // The time logged at the end covers capture to file write, not the listing.
  const auto started = std::chrono::steady_clock::now();
  log::info_dump(kModule, "屏幕: " + record::dump(*main));
  auto picture = facility.capture(*main);
  if (!picture) return failed("the display cannot be captured: " + picture.error().debug());
  std::error_code ec;
  // An existing folder is no error here, so repeated captures pass and overwrite the same file.
  fs::create_directories(target.parent_path(), ec);
  if (ec) return failed("the folder " + target.parent_path().string() + " cannot be created: " + ec.message());
  auto jpeg = encode_jpeg(half_size_nearest(*picture), kJpegQuality);
  if (!jpeg) return failed(jpeg.error().debug());
  if (!write_on_own_thread(target, *jpeg)) return failed("the file " + target.string() + " cannot be written");
  log::info(kModule, "运行耗时: " + duration_text(std::chrono::steady_clock::now() - started));
  return std::string(kCaptureFile);
}

}  // namespace app::general::screencapture

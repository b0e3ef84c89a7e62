#include <gtest/gtest.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <turbojpeg.h>
#include <unistd.h>


#include "command_call.hpp"
#include "general/screencapture/duration_text.hpp"
#include "general/screencapture/picture_codec.hpp"
#include "general/screencapture/screen_capture_service.hpp"
#include "test_support.hpp"

// After our own headers: Xlib defines macros (BadRequest, None, Status) that clash with them.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

using namespace app::general::screencapture;
using kelvra_test::LogCapture;
using kelvra_test::TempDir;

extern char** environ;

namespace {

// An Xvfb of our own on a display number it picks itself; ended by its PID.
class XvfbServer {
 public:
  XvfbServer(int width, int height) {
    int fds[2];
    if (::pipe(fds) != 0) return;
    const std::string fd_text = std::to_string(fds[1]);
    const std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
    std::vector<std::string> args{"Xvfb", "-displayfd", fd_text, "-screen", "0", screen, "-nolisten", "tcp", "-noreset"};
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    if (posix_spawnp(&pid_, "Xvfb", &actions, nullptr, argv.data(), environ) != 0) pid_ = 0;
    posix_spawn_file_actions_destroy(&actions);
    ::close(fds[1]);
    std::string number;
    char c;
    while (pid_ && ::read(fds[0], &c, 1) == 1 && c != '\n') number.push_back(c);
    ::close(fds[0]);
    if (!number.empty()) display_ = ":" + number;
  }
  ~XvfbServer() {
    if (pid_ > 0) {
      ::kill(pid_, SIGTERM);
      ::waitpid(pid_, nullptr, 0);
    }
  }
  const std::string& display() const { return display_; }

 private:
  pid_t pid_ = 0;
  std::string display_;
};

struct Rgb {
  int r, g, b;
};

// Paints the root window pixel by pixel from `colour(x, y)`.
template <class Fn>
void paint_root(const std::string& display_name, int width, int height, Fn colour) {
  Display* d = XOpenDisplay(display_name.c_str());
  ASSERT_NE(d, nullptr);
  const int screen = DefaultScreen(d);
  XImage* image = XGetImage(d, DefaultRootWindow(d), 0, 0, width, height, AllPlanes, ZPixmap);
  ASSERT_NE(image, nullptr);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      const Rgb c = colour(x, y);
      XPutPixel(image, x, y, (static_cast<unsigned long>(c.r) << 16) | (c.g << 8) | c.b);
    }
  XPutImage(d, DefaultRootWindow(d), DefaultGC(d, screen), image, 0, 0, 0, 0, width, height);
  XSync(d, False);
  XDestroyImage(image);
  XCloseDisplay(d);
}

struct Decoded {
  int width = 0, height = 0;
  std::vector<unsigned char> rgb;
  Rgb at(int x, int y) const {
    const auto* p = &rgb[(static_cast<std::size_t>(y) * width + x) * 3];
    return {p[0], p[1], p[2]};
  }
};

Decoded decode_jpeg(const std::string& bytes) {
  Decoded out;
  tjhandle h = tjInitDecompress();
  int sub = 0, space = 0;
  auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
  if (tjDecompressHeader3(h, data, bytes.size(), &out.width, &out.height, &sub, &space) == 0) {
    out.rgb.resize(static_cast<std::size_t>(out.width) * out.height * 3);
    tjDecompress2(h, data, bytes.size(), out.rgb.data(), out.width, 0, out.height, TJPF_RGB, 0);
  }
  tjDestroy(h);
  return out;
}

void expect_near(const Rgb& got, const Rgb& want, const std::string& where) {
  EXPECT_NEAR(got.r, want.r, 24) << where;
  EXPECT_NEAR(got.g, want.g, 24) << where;
  EXPECT_NEAR(got.b, want.b, 24) << where;
}

// A facility with fixed displays, recording which one it captured.
class FakeDisplays final : public DisplayCapture {
 public:
  explicit FakeDisplays(std::vector<DisplayInfo> displays) : displays_(std::move(displays)) {}
  app::general::VResult<std::vector<DisplayInfo>> list_displays() override { return displays_; }
  app::general::VResult<RgbImage> capture(const DisplayInfo& display) override {
    captured.push_back(display.name);
    return RgbImage{display.width, display.height, std::vector<std::uint8_t>(std::size_t(display.width) * display.height * 3, 200)};
  }
  std::vector<std::string> captured;

 private:
  std::vector<DisplayInfo> displays_;
};

}  // namespace

TEST(ScreenCapture, CapturesTheXvfbScreenAtHalfSizeByNearestNeighbour) {
  constexpr int kWidth = 641, kHeight = 481;  // odd: the halves round down
  XvfbServer xvfb(kWidth, kHeight);
  ASSERT_FALSE(xvfb.display().empty()) << "Xvfb did not start";
  kelvra_test::ScopedEnv display("DISPLAY", xvfb.display());
  // Odd columns carry green and odd rows red, so each sampled source pixel shows which
  // column and row it came from; the right half carries blue.
  paint_root(xvfb.display(), kWidth, kHeight,
             [](int x, int y) { return Rgb{y % 2 ? 255 : 0, x % 2 ? 255 : 0, x >= kWidth / 2 ? 255 : 0}; });
  TempDir resources;
  auto facility = make_platform_display_capture();
  LogCapture log;
  EXPECT_EQ(ScreenCaptureService::capture_screen(*facility, resources.path()), "inspection/full-screenshot.jpg");

  const auto picture = decode_jpeg(kelvra_test::read_file(resources.path() / "inspection" / "full-screenshot.jpg"));
  ASSERT_EQ(picture.width, 320);
  ASSERT_EQ(picture.height, 240);
  // Output (x, y) samples source (2x + 1, 2y + 1) here: odd column, odd row.
  expect_near(picture.at(40, 60), {255, 255, 0}, "left");
  expect_near(picture.at(280, 180), {255, 255, 255}, "right");
  const auto lines = log.lines();
  ASSERT_FALSE(lines.empty());
  EXPECT_NE(lines[0].find("INFO  app::general::screencapture] - screen start"), std::string::npos);
  EXPECT_TRUE(log.contains("INFO  app::general::screencapture] - 屏幕: DisplayInfo {\n"));
  EXPECT_TRUE(log.contains("    width: 641,\n    height: 481,\n    is_primary: true,\n}\n"));
  EXPECT_NE(log.lines().back().find("INFO  app::general::screencapture] - 运行耗时: "), std::string::npos);

  // A second capture replaces the file; the command answers the same text.
  paint_root(xvfb.display(), kWidth, kHeight, [](int, int) { return Rgb{0, 0, 255}; });
  kelvra_test::ScopedEnv resource_env("KELVRA_RESOURCE_DIR", resources.path().string());
  kelvra_test::CommandHarness commands;
  EXPECT_EQ(commands.reply("take_screen_capture"), R"({"data":"inspection/full-screenshot.jpg","code":200,"resultMessage":""})");
  expect_near(decode_jpeg(kelvra_test::read_file(resources.path() / "inspection" / "full-screenshot.jpg")).at(10, 10),
              {0, 0, 255}, "second capture");
}

TEST(ScreenCapture, TheMainDisplayIsCapturedEvenWhenItIsNotTheFirst) {
  TempDir resources;
  FakeDisplays displays({{0, "built-in", 0, 0, 8, 6, false}, {1, "external", 8, 0, 10, 4, true}});
  EXPECT_EQ(ScreenCaptureService::capture_screen(displays, resources.path()), "inspection/full-screenshot.jpg");
  EXPECT_EQ(displays.captured, std::vector<std::string>{"external"});
  const auto picture = decode_jpeg(kelvra_test::read_file(resources.path() / "inspection" / "full-screenshot.jpg"));
  EXPECT_EQ(picture.width, 5);
  EXPECT_EQ(picture.height, 2);

  FakeDisplays none({{0, "built-in", 0, 0, 8, 6, false}});
  EXPECT_EQ(ScreenCaptureService::capture_screen(none, resources.path()), "");
  EXPECT_TRUE(none.captured.empty());
}

TEST(ScreenCapture, FailuresAnswerEmptyTextAndAreLogged) {
  TempDir resources;
  {
    kelvra_test::ScopedEnv display("DISPLAY", ":65000");
    auto facility = make_platform_display_capture();
    LogCapture log;
    EXPECT_EQ(ScreenCaptureService::capture_screen(*facility, resources.path()), "");
    EXPECT_TRUE(log.contains("ERROR app::general::screencapture] - screen capture failed: the displays cannot be listed"));
  }
  // The inspection folder cannot be created where a file stands.
  resources.write("inspection", "a file");
  FakeDisplays displays({{0, "main", 0, 0, 4, 4, true}});
  LogCapture log;
  EXPECT_EQ(ScreenCaptureService::capture_screen(displays, resources.path()), "");
  EXPECT_TRUE(log.contains("screen capture failed: the folder "));
  FakeDisplays tiny({{0, "main", 0, 0, 1, 1, true}});  // halves to nothing
  EXPECT_EQ(ScreenCaptureService::capture_screen(tiny, (resources.path() / "other")), "");
}

TEST(ScreenCapture, HalfSizeSamplesPixelCentresAndDurationsPrintLikeDebugForms) {
  RgbImage source{5, 3, {}};
  for (std::uint8_t i = 0; i < 15; ++i) source.pixels.insert(source.pixels.end(), {i, 0, 0});
  const auto half = half_size_nearest(source);
  ASSERT_EQ(half.width, 2u);
  ASSERT_EQ(half.height, 1u);
  EXPECT_EQ(half.pixels[0], 5 + 1);  // row 1, column 1
  EXPECT_EQ(half.pixels[3], 5 + 3);  // row 1, column 3

  using std::chrono::nanoseconds;
  for (const auto& [ns, text] : std::vector<std::pair<long long, std::string>>{
           {0, "0ns"}, {850, "850ns"}, {1'500, "1.5µs"}, {2'000'000, "2ms"}, {12'034'000, "12.034ms"},
           {1'000'000'001, "1.000000001s"}, {61'250'000'000, "61.25s"}})
    EXPECT_EQ(duration_text(nanoseconds(ns)), text);
}

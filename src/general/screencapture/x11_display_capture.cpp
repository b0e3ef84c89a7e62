// Screen capture on X11: the monitors XRandR reports (the primary output is the main
// display), captured from the root window.
#include "general/screencapture/display_capture.hpp"

// After our own headers: Xlib defines macros (BadRequest, None, Status) that clash with them.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/Xrandr.h>

namespace app::general::screencapture {

namespace {

using DisplayPtr = std::unique_ptr<Display, int (*)(Display*)>;

// The caller owns the connection, which closes when the pointer is destroyed, on error returns
// too.
VResult<DisplayPtr> open_display() {
  Display* display = XOpenDisplay(nullptr);
  if (!display) return Err{VornError::custom("cannot open the X display")};
  return DisplayPtr(display, XCloseDisplay);
}

// The name is copied before XFree releases Xlib's text. A monitor without a name gives empty text
// and no request to the server.
std::string atom_name(Display* display, Atom atom) {
  if (atom == None) return "";
  char* text = XGetAtomName(display, atom);
  std::string name = text ? text : "";
  if (text) XFree(text);
  return name;
}

// Bit position and width of a colour mask.
struct Channel {
  int shift = 0;
  int bits = 0;
  // For mask 0xFF00 the first loop drops 8 zero bits (shift 8) and the second counts 8 ones (bits
  // 8). A zero mask has to return first, since the first loop would never end on it.
  explicit Channel(unsigned long mask) {
    if (!mask) return;
    while (!(mask & 1)) mask >>= 1, ++shift;
    while (mask & 1) mask >>= 1, ++bits;
  }
  // Brings a channel to 8 bits: a wider one keeps its top 8 bits, a narrower one is stretched so
  // that its maximum becomes 255. With 5 bits, 31 gives 255 and 16 gives 16 * 255 / 31 = 131.
  std::uint8_t value(unsigned long pixel) const {
    if (bits == 0) return 0;
    const unsigned long v = (pixel >> shift) & ((1ul << bits) - 1);
    return static_cast<std::uint8_t>(bits >= 8 ? v >> (bits - 8) : v * 255 / ((1ul << bits) - 1));
  }
};

// Opens a connection of its own in each call and keeps no state between calls. Positions are root
// window coordinates, so an entry from the list can be handed straight to capture.
class X11DisplayCapture final : public DisplayCapture {
 public:
  VResult<std::vector<DisplayInfo>> list_displays() override {
    auto display = open_display();
    if (!display) return Err{std::move(display).error()};
    Display* d = display->get();
    const Window root = DefaultRootWindow(d);
    std::vector<DisplayInfo> displays;
    int event_base = 0, error_base = 0, count = 0;
    if (XRRQueryExtension(d, &event_base, &error_base)) {
      // True asks for active monitors only. A null answer leaves the list empty and leads to the
      // single-screen entry below, as a missing extension does.
      if (XRRMonitorInfo* monitors = XRRGetMonitors(d, root, True, &count)) {
        for (int i = 0; i < count; ++i) {
          const auto& m = monitors[i];
          // The id is the position in this list, not an X identifier, so it may name another
          // monitor after the setup changes.
          displays.push_back(DisplayInfo{static_cast<std::uint32_t>(i), atom_name(d, m.name), m.x, m.y,
                                         static_cast<std::uint32_t>(m.width), static_cast<std::uint32_t>(m.height),
                                         m.primary != 0});
        }
        XRRFreeMonitors(monitors);
      }
    }
    if (displays.empty()) {
      // Without XRandR the screen is one display.
      const int screen = DefaultScreen(d);
      displays.push_back(DisplayInfo{0, "screen", 0, 0, static_cast<std::uint32_t>(DisplayWidth(d, screen)),
                                     static_cast<std::uint32_t>(DisplayHeight(d, screen)), true});
    }
    // An X server need not name a primary output; then the first monitor is the main one.
    bool any_primary = false;
    for (const auto& info : displays) any_primary = any_primary || info.is_primary;
    // The list cannot be empty here: the fallback above has added an entry if XRandR gave none.
    if (!any_primary) displays.front().is_primary = true;
    return displays;
  }

  VResult<RgbImage> capture(const DisplayInfo& info) override {
    auto display = open_display();
    if (!display) return Err{std::move(display).error()};
    Display* d = display->get();
    if (info.width == 0 || info.height == 0) return Err{VornError::custom("the display has no pixels")};
    // The rectangle must lie wholly within the root window, or the server answers BadMatch.
    // ZPixmap delivers whole pixel values, which the channel masks then split.
    XImage* image = XGetImage(d, DefaultRootWindow(d), info.x, info.y, info.width, info.height, AllPlanes, ZPixmap);
    if (!image) return Err{VornError::custom("the display could not be captured")};
    // Widened to size_t before multiplying, so that the byte count is not computed in 32 bits.
    RgbImage out{info.width, info.height, std::vector<std::uint8_t>(std::size_t(info.width) * info.height * 3)};
    const Channel red(image->red_mask), green(image->green_mask), blue(image->blue_mask);
    std::size_t at = 0;
    for (std::uint32_t y = 0; y < info.height; ++y) {
      for (std::uint32_t x = 0; x < info.width; ++x) {
        // XGetPixel deals with the image's byte order, pixel size and row padding, so the loop
        // needs only coordinates.
        const unsigned long pixel = XGetPixel(image, static_cast<int>(x), static_cast<int>(y));
        out.pixels[at++] = red.value(pixel);
        out.pixels[at++] = green.value(pixel);
        out.pixels[at++] = blue.value(pixel);
      }
    }
    // Frees the pixel data along with the image; the result holds its own converted copy.
    XDestroyImage(image);
    return out;
  }
};

}  // namespace

// Connects to nothing yet: an X display that cannot be opened shows up as an error of the first
// list or capture call.
std::unique_ptr<DisplayCapture> make_platform_display_capture() { return std::make_unique<X11DisplayCapture>(); }

}  // namespace app::general::screencapture

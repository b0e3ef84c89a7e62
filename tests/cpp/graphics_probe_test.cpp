/*
 * Tests the path from system_profiler display data to the replies for graphics cards and monitors.
 * Synthetic EDID bytes are turned into text, parsed back and applied to a display model, and the
 * bridges then format such models into replies. The helpers build an EDID of a chosen length,
 * which lets the tests find the exact length at which each figure appears. Most tests work on
 * models in memory; the last one runs the service on a ProbeMachine.
 */
#include <gtest/gtest.h>

#include <cstdio>

#include "bridge/graphics_card_bridge.hpp"
#include "bridge/monitor_info_bridge.hpp"
#include "mac/services/graphics/edid.hpp"
#include "mac/services/graphics/graphics_info_service.hpp"
#include "probe_machine.hpp"

using namespace app;
using mac::services::graphics::GraphicsInfoDisplayModel;
using mac::services::graphics::GraphicsInfoItemModel;

namespace {

// An EDID of n bytes: 30 cm x 19 cm and sRGB primaries (10-bit values 655/338, 307/614, 154/61).
std::vector<std::uint8_t> edid_of(std::size_t n, bool swap_red_and_blue = false) {
  // Each primary is a high byte times 4 plus two low bits packed in bytes 25 and 26. Red x is 163
  // * 4 + 3 = 655, where 3 is the top two bits of 238.
  std::vector<std::uint8_t> b(n, 0);
  auto set = [&](std::size_t i, std::uint8_t v) {
    // Writes past the end are dropped, so a short n gives a truncated EDID instead of an
    // out-of-range access.
    if (i < n) b[i] = v;
  };
  set(21, 30);
  set(22, 19);
  set(25, 238);
  set(26, 144);
  set(27, 163);
  set(28, 84);
  set(29, 76);
  set(30, 153);
  set(31, 38);
  set(32, 15);
  // The length check keeps the direct indexing below, up to b[32], inside the vector.
  if (swap_red_and_blue && n >= 35) {
    // red (655, 338) <-> blue (154, 61): high bytes and low bits swap places
    std::swap(b[27], b[31]);
    std::swap(b[28], b[32]);
    // Low bits of red (2, 1) now come from the old blue, while green keeps its 3 and 2.
    b[25] = static_cast<std::uint8_t>((2 << 6) | (1 << 4) | (3 << 2) | 2);
    b[26] = static_cast<std::uint8_t>((3 << 6) | (2 << 4));
  }
  return b;
}

std::string hex(const std::vector<std::uint8_t>& bytes) {
  std::string out;
  // Two hex digits plus the terminating zero that snprintf writes.
  char buf[3];
  for (auto byte : bytes) {
    std::snprintf(buf, sizeof buf, "%02x", byte);
    out += buf;
  }
  return out;
}

// Goes through the text form on purpose, so get_edid_list and apply_edid are tested together. If
// the text yields no bytes, the figures stay unset.
GraphicsInfoDisplayModel display_with(const std::vector<std::uint8_t>& edid) {
  GraphicsInfoDisplayModel display;
  display.sp_displays_edid = "0x" + hex(edid);
  if (auto bytes = display.get_edid_list()) mac::services::graphics::apply_edid(display, *bytes);
  return display;
}

}  // namespace

TEST(Vram, SizeTexts) {
  struct Case {
    std::optional<std::string> vram, shared;
    std::int32_t expected;
  };
  // MB are divided by 1024 and truncated toward zero: 1536 gives 1 and -1536 gives -1, not -2. A
  // shared size wins whenever it is present, even as an empty text, which is why "8 GB" with ""
  // gives 0. A missing space, an unknown unit or a number beyond 32 bits also gives 0.
  const Case cases[] = {{"1536 MB", {}, 1}, {"8 GB", {}, 8},        {"2 GB", "4 GB", 4},   {"2048MB", {}, 0},
                        {{}, {}, 0},        {"-1536 MB", {}, -1},   {"four GB", {}, 0},    {"8 GB", "", 0},
                        {"2147483648 MB", {}, 0}, {"3 TB", {}, 0}};
  for (const auto& c : cases) {
    GraphicsInfoItemModel item;
    item.spdisplays_vram = c.vram;
    item.spdisplays_vram_shared = c.shared;
    EXPECT_EQ(item.get_size(), c.expected) << c.vram.value_or("-") << " / " << c.shared.value_or("-");
  }
}

TEST(Edid, TextCleanUpAndBytes) {
  using mac::services::graphics::edid_bytes;
  using Bytes = std::vector<std::uint8_t>;
  EXPECT_EQ(edid_bytes("0x00ff10"), (Bytes{0x00, 0xff, 0x10}));
  EXPECT_EQ(edid_bytes("<00 FF 1a>"), (Bytes{0x00, 0xff, 0x1a}));
  // An odd last digit is dropped; a lone "f" therefore gives an empty list, which differs from the
  // nullopt for text with nothing left after clean-up.
  EXPECT_EQ(edid_bytes("0x00ff1"), (Bytes{0x00, 0xff}));
  EXPECT_EQ(edid_bytes("f"), Bytes{});
  EXPECT_EQ(edid_bytes(""), std::nullopt);
  EXPECT_EQ(edid_bytes("0x <> "), std::nullopt);
  EXPECT_EQ(edid_bytes("0x00zz"), std::nullopt);
  EXPECT_EQ(edid_bytes("00é1"), std::nullopt);
}

TEST(Edid, FiguresByLength) {
  struct Case {
    std::size_t n;
    std::int32_t width, height;
    bool has_width, has_height, has_gamut;
  };
  // Width is byte 21 and height byte 22, so they appear at lengths 22 and 23. The gamut needs 35
  // bytes, although the last primary byte set here is 32; length 34 pins that limit.
  const Case cases[] = {{1, 0, 0, false, false, false},   {22, 30, 0, true, false, false},
                        {23, 30, 19, true, true, false}, {34, 30, 19, true, true, false},
                        {35, 30, 19, true, true, true},  {128, 30, 19, true, true, true}};
  for (const auto& c : cases) {
    const auto display = display_with(edid_of(c.n));
    EXPECT_EQ(display.width.has_value(), c.has_width) << c.n;
    EXPECT_EQ(display.height.has_value(), c.has_height) << c.n;
    EXPECT_EQ(display.width.value_or(0), c.width) << c.n;
    EXPECT_EQ(display.height.value_or(0), c.height) << c.n;
    // The size is set even when width and height are missing, and then counts them as 0.
    ASSERT_TRUE(display.size) << c.n;
    EXPECT_FLOAT_EQ(*display.size, std::sqrt(static_cast<float>(c.width * c.width + c.height * c.height)) / 2.54f);
    EXPECT_EQ(display.ntsc.has_value(), c.has_gamut) << c.n;
    if (c.has_gamut) {
      EXPECT_EQ(*display.ntsc, 70.0f);
      EXPECT_EQ(*display.srgb, 99.0f);
    }
  }
  // Reversing the triangle gives -71 and -100 rather than -70 and -99, so the percentages are
  // rounded down, not toward zero.
  const auto reversed = display_with(edid_of(35, true));
  EXPECT_EQ(*reversed.ntsc, -71.0f);  // the signed area is kept
  EXPECT_EQ(*reversed.srgb, -100.0f);
}

TEST(Edid, LogLineAndNoEdid) {
  kelvra_test::LogCapture log;
  // 23 bytes carry both lengths but no gamut; the log shows the unset percentages as 0.
  display_with(edid_of(23));
  EXPECT_TRUE(log.contains("INFO  app::mac::services::graphics] - edid: width: 30, height: 19, size: 13.980536, "
                           "ntsc: 0, srgb: 0"))
      << log.text();
  GraphicsInfoDisplayModel display;
  display.width = 5;
  EXPECT_EQ(display.get_edid_list(), std::nullopt);
}

TEST(MonitorBridge, FirstDisplayOfTheFirstItemListingDisplays) {
  using bridge::monitor_info_bridge::to_monitor_info;
  GraphicsInfoItemModel no_key;
  GraphicsInfoItemModel with_display;
  auto display = display_with(edid_of(35));
  display.name = "Color LCD";
  // The prefix stands at both ends because every occurrence has to be removed, not just the
  // leading one.
  display.spdisplays_pixelresolution = "spdisplays_2560x1600Retinaspdisplays_";
  with_display.spdisplays_ndrvs = std::vector<GraphicsInfoDisplayModel>{display};
  const auto reply = to_monitor_info({no_key, with_display});
  ASSERT_TRUE(reply);
  EXPECT_EQ(reply->resolution, "2560x1600Retina");
  EXPECT_EQ(reply->name, "Color LCD");
  EXPECT_EQ(reply->size, "14.0");
  EXPECT_EQ(reply->colour, "70%");
  EXPECT_EQ(reply->srgb_color_gamut, "99%");
  EXPECT_EQ(reply->horizontal_display_size, 30);
  EXPECT_EQ(reply->vertical_display_size, 19);

  // An item without the list is skipped, but one with an empty list ends the search: the good
  // display behind it is not used and the reply is an error.
  GraphicsInfoItemModel empty_list;
  empty_list.spdisplays_ndrvs = std::vector<GraphicsInfoDisplayModel>{};
  const auto none = to_monitor_info({no_key, empty_list, with_display});
  ASSERT_FALSE(none);
  EXPECT_EQ(none.error(), general::VornError::custom("No display found"));
  EXPECT_FALSE(to_monitor_info({no_key}));

  // A display with no figures is still a display, so it gives zeros and empty texts instead of an
  // error.
  GraphicsInfoItemModel bare;
  bare.spdisplays_ndrvs = std::vector<GraphicsInfoDisplayModel>{GraphicsInfoDisplayModel{}};
  const auto zeros = to_monitor_info({bare});
  ASSERT_TRUE(zeros);
  EXPECT_EQ(zeros->size, "0.0");
  EXPECT_EQ(zeros->colour, "0%");
  EXPECT_EQ(zeros->resolution, "");
}

TEST(GraphicsCardBridge, CardTypeAndName) {
  using bridge::graphics_card_bridge::to_graphics_card;
  GraphicsInfoItemModel item;
  // Type 1 is the result for a missing bus; the built-in bus below turns it into 0.
  EXPECT_EQ(to_graphics_card(item).card_type, 1);
  EXPECT_EQ(to_graphics_card(item).name, "");
  item.name = "kHW name";
  item.sppci_bus = "spdisplays_builtin";
  EXPECT_EQ(to_graphics_card(item).card_type, 0);
  EXPECT_EQ(to_graphics_card(item).name, "kHW name");
  // The model takes precedence over the name, which serves as fallback when no model is given.
  item.sppci_model = "Apple M1";
  EXPECT_EQ(to_graphics_card(item).name, "Apple M1");
  EXPECT_EQ(to_graphics_card(item).health, enumeration::EnumHealth::Healthy);
}

TEST(GraphicsProbe, EmptyDocumentAndEmptyItems) {
  kelvra_test::ProbeMachine machine;
  machine.profiler("SPDisplaysDataType", kelvra_test::empty_profiler_document());
  const auto empty = mac::services::graphics::GraphicsInfoService::get_graphics_info();
  ASSERT_FALSE(empty);
  EXPECT_EQ(empty.error(), general::VornError::custom("items is empty"));
  // Same machine, new recording: the second call has to read the tool again. An element whose item
  // list is empty counts as success with no cards.
  machine.profiler("SPDisplaysDataType", kelvra_test::profiler_document(""));
  const auto none = mac::services::graphics::GraphicsInfoService::get_graphics_info();
  ASSERT_TRUE(none);
  EXPECT_TRUE(none->empty());
}

// The shared text helpers: ASCII-only lower case, replacement without rescanning, hex digits.
#include <gtest/gtest.h>

#include "general/text.hpp"

using app::general::contains;
using app::general::hex_value;
using app::general::lower;
using app::general::replace_all;

TEST(TextHelpers, LowerChangesOnlyAsciiLetters) {
  EXPECT_EQ(lower("APPLE SSD AP1024N"), "apple ssd ap1024n");
  EXPECT_EQ(lower("Ä ÜBERSICHT SSD 固态"), "Ä Übersicht ssd 固态");  // UTF-8 bytes untouched
  EXPECT_EQ(lower(""), "");
}

TEST(TextHelpers, ReplaceAllReplacesEveryOccurrenceOnce) {
  struct Case {
    const char* text;
    const char* from;
    const char* to;
    const char* want;
  };
  for (const auto& c : {Case{"a__X__b__X__", "__X__", "1", "a1b1"},
                        Case{"aaa", "a", "aa", "aaaaaa"},  // the replacement is not scanned again
                        Case{"abc", "", "x", "abc"},       // an empty pattern changes nothing
                        Case{"spairport_wireless_card_type_wifi (0x14E4)", "spairport_wireless_card_type_wifi",
                             "Card Type", "Card Type (0x14E4)"}})
    EXPECT_EQ(replace_all(c.text, c.from, c.to), c.want) << c.text;
}

TEST(TextHelpers, ContainsAndHexValue) {
  EXPECT_TRUE(contains("usb hub", "hub"));
  EXPECT_FALSE(contains("usb", "hub"));
  EXPECT_EQ(hex_value('0'), 0);
  EXPECT_EQ(hex_value('f'), 15);
  EXPECT_EQ(hex_value('F'), 15);
  EXPECT_EQ(hex_value('g'), -1);
}

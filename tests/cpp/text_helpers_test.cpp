// The shared text helpers: ASCII-only lower case, replacement without rescanning, hex digits,
// blank trimming and UTF-16 decoding.
#include <gtest/gtest.h>

#include "general/text.hpp"
#include "general/utf8.hpp"

using app::general::contains;
using app::general::hex_value;
using app::general::lower;
using app::general::replace_all;
using app::general::trim_blanks;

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

TEST(TextHelpers, TrimBlanksRemovesSpaceTabCarriageReturnAndLineFeedAtBothEnds) {
  struct Case {
    std::string_view text;
    std::string_view want;
  };
  for (const auto& c : {Case{" \t Yes (User Approved)\r\n", "Yes (User Approved)"}, Case{"a b", "a b"},
                        Case{" \r\n\t", ""}, Case{"", ""},
                        Case{"\v0\f", "\v0\f"},               // vertical tab and form feed are content
                        Case{"\xC2\xA0" "8\xC2\xA0", "\xC2\xA0" "8\xC2\xA0"}})  // so is a no-break space
    EXPECT_EQ(trim_blanks(c.text), c.want) << c.text;
}

TEST(Utf16ToUtf8, ByteOrderPairsAndLoneSurrogates) {
  using app::general::ByteOrder;
  using app::general::LoneSurrogate;
  using app::general::utf16_to_utf8;
  struct Case {
    std::string bytes;
    ByteOrder order;
    LoneSurrogate lone;
    std::optional<std::string> want;
  };
  const std::vector<Case> cases = {
      {std::string("\x00" "A\x4E\x2D", 4), ByteOrder::BigEndian, LoneSurrogate::Reject, "A\xE4\xB8\xAD"},
      {std::string("A\x00\x2D\x4E", 4), ByteOrder::LittleEndian, LoneSurrogate::Reject, "A\xE4\xB8\xAD"},
      {std::string("\xD8\x3D\xDE\x00", 4), ByteOrder::BigEndian, LoneSurrogate::Reject, "\xF0\x9F\x98\x80"},
      {std::string("A\x00" "B", 3), ByteOrder::LittleEndian, LoneSurrogate::Reject, "A"},  // odd last byte
      // a high surrogate at the end, one followed by a non-surrogate, and a lone low one
      {std::string("\x00" "A\xD8\x3D", 4), ByteOrder::BigEndian, LoneSurrogate::Replace, "A\xEF\xBF\xBD"},
      {std::string("\xD8\x3D\x00" "A", 4), ByteOrder::BigEndian, LoneSurrogate::Replace, "\xEF\xBF\xBD" "A"},
      {std::string("\xDE\x00", 2), ByteOrder::BigEndian, LoneSurrogate::Replace, "\xEF\xBF\xBD"},
      {std::string("\x00" "A\xD8\x3D", 4), ByteOrder::BigEndian, LoneSurrogate::Reject, std::nullopt},
      {std::string("\x3D\xD8" "A\x00", 4), ByteOrder::LittleEndian, LoneSurrogate::Reject, std::nullopt},
      {std::string("\x00\xDE", 2), ByteOrder::LittleEndian, LoneSurrogate::Reject, std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(utf16_to_utf8(c.bytes, c.order, c.lone), c.want) << testing::PrintToString(c.bytes);
}

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "general/debug_line.hpp"
#include "mac/utils/text_numbers.hpp"

using namespace app::mac::utils;

TEST(TextNumbers, IntegersFollowTheStrictDecimalGrammar) {
  struct Case {
    std::string text;
    std::optional<std::int32_t> expected;
  };
  const Case cases[] = {{"8", 8},           {"+8", 8},       {"-0", 0},
                        {"-2147483648", std::numeric_limits<std::int32_t>::min()},
                        {"2147483647", 2147483647},           {"2147483648", std::nullopt},
                        {"", std::nullopt}, {"-", std::nullopt}, {" 8", std::nullopt},
                        {"8 cores", std::nullopt}, {"1,234", std::nullopt}, {"٨", std::nullopt}};
  for (const auto& c : cases) EXPECT_EQ(parse_i32(c.text), c.expected) << c.text;
  EXPECT_EQ(parse_i64("9223372036854775807"), std::numeric_limits<std::int64_t>::max());
  EXPECT_EQ(parse_i64("9223372036854775808"), std::nullopt);
  EXPECT_EQ(parse_i64("-9223372036854775808"), std::numeric_limits<std::int64_t>::min());
}

TEST(TextNumbers, DecimalsReadAs32BitValues) {
  EXPECT_EQ(parse_f32("87"), 87.0f);
  EXPECT_EQ(parse_f32(".5"), 0.5f);
  EXPECT_EQ(parse_f32("5."), 5.0f);
  EXPECT_EQ(parse_f32("-1e3"), -1000.0f);
  EXPECT_EQ(parse_f32("1e40"), std::numeric_limits<float>::infinity());
  EXPECT_EQ(parse_f32("INF"), std::numeric_limits<float>::infinity());
  EXPECT_TRUE(std::isnan(*parse_f32("NaN")));
  for (const char* bad : {"", ".", "e5", "87 ", "1,5", "0x10", "--1", "abc"}) EXPECT_EQ(parse_f32(bad), std::nullopt) << bad;
}

TEST(TextNumbers, DigitRunsUseTheUnicodeDigitClass) {
  EXPECT_EQ(first_digit_run("16 GB"), "16");
  EXPECT_EQ(first_digit_run("DDR4 2667 MHz"), "4");
  EXPECT_EQ(first_digit_run("empty"), std::nullopt);
  // A run of full-width digits is found first (and then does not read as a number).
  EXPECT_EQ(first_digit_run("１６ 8 GB"), "１６");
  EXPECT_EQ(first_decimal_number("2.6 GHz"), "2.6");
  EXPECT_EQ(first_decimal_number("v1 at 10.25.3"), "10.25");
  EXPECT_EQ(first_decimal_number("3 GHz"), std::nullopt);
  EXPECT_EQ(first_decimal_number("3. GHz"), std::nullopt);
}

TEST(TextNumbers, FloatTexts) {
  EXPECT_EQ(shortest_decimal(72.0f), "72");
  EXPECT_EQ(shortest_decimal(-3.0f), "-3");
  EXPECT_EQ(shortest_decimal(13.37f), "13.37");
  EXPECT_EQ(shortest_decimal(1e20f), "100000000000000000000");
  EXPECT_EQ(shortest_decimal(1.5e-7f), "0.00000015");
  EXPECT_EQ(shortest_decimal(-0.0f), "-0");
  EXPECT_EQ(shortest_decimal(std::numeric_limits<float>::quiet_NaN()), "NaN");
  EXPECT_EQ(fixed_decimals(13.0f, 1), "13.0");
  EXPECT_EQ(fixed_decimals(13.98f, 1), "14.0");
  EXPECT_EQ(fixed_decimals(14.000001f, 2), "14.00");
  EXPECT_EQ(remove_all("0x00 ff 0x10", "0x"), "00 ff 10");
}

TEST(TextNumbers, OneLineErrorForms) {
  EXPECT_EQ(app::general::error_line(app::general::VornError::custom("info is empty")), "CustomError(\"info is empty\")");
  EXPECT_EQ(app::general::error_line(app::general::VornError::io("gone")), "IoError(Error { message: \"gone\" })");
}

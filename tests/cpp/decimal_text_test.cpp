// Decimal numbers read the way std::from_chars reads them, and the stream reading used where
// the C++ library has no floating-point from_chars (macOS) answers the same on every case.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "general/decimal_text.hpp"

using app::general::parse_double;
using app::general::parse_double_with_stream;

TEST(DecimalText, BothReadingsAgreeOnATableOfTexts) {
  struct Case {
    const char* text;
    std::optional<double> want;
  };
  const double inf = std::numeric_limits<double>::infinity();
  const Case cases[] = {
      {"0.0412", 0.0412}, {"13.37", 13.37},   {"-2.5", -2.5},   {"7", 7.0},        {"5.", 5.0},
      {".5", 0.5},        {"1e3", 1000.0},    {"1E-2", 0.01},   {"2.5e+1", 25.0},  {"0", 0.0},
      {"-0", -0.0},       {"inf", inf},       {"-Infinity", -inf},
      {"", std::nullopt}, {"-", std::nullopt}, {".", std::nullopt}, {"+1", std::nullopt},
      {" 1", std::nullopt}, {"1 ", std::nullopt}, {"1,5", std::nullopt}, {"1e", std::nullopt},
      {"1e+", std::nullopt}, {"0x10", std::nullopt}, {"1.2.3", std::nullopt}, {"abc", std::nullopt},
      {"1e999", std::nullopt}, {"1e-999", std::nullopt},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(parse_double(c.text), c.want) << c.text;
    EXPECT_EQ(parse_double_with_stream(c.text), c.want) << c.text;
  }
  EXPECT_TRUE(std::isnan(parse_double("nan").value_or(0)));
  EXPECT_TRUE(std::isnan(parse_double_with_stream("NaN").value_or(0)));
}

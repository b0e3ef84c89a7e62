/*
 * Pins the exact JSON text of success and error replies, and the display texts and log lines of
 * the errors behind them. A sample record covering text, numbers, a flag and two enums goes
 * through success_response, and its output is compared character by character, so key order and
 * spacing count. The error tests hold a log capture while they make their calls, because building
 * an error reply or asking for a display text can also write to the log.
 */
#include <gtest/gtest.h>

#include "business_object/response_bo.hpp"
#include "enumeration/enum_disk_type.hpp"
#include "enumeration/enum_health.hpp"
#include "general/error.hpp"
#include "general/res_error.hpp"
#include "test_support.hpp"

using namespace app;

namespace {
struct Sample {
  KELVRA_RECORD(Sample)
  std::string text;
  std::int32_t count = 0;
  bool flag = false;
  double loss = 0;
  enumeration::EnumHealth health = enumeration::EnumHealth::Unknown;
  enumeration::EnumDiskType kind = enumeration::EnumDiskType::Unknown;
  static constexpr auto fields() {
    // The order here is the key order in the JSON, and the quoted name is the key, so flag is
    // written as isFlag.
    return std::tuple{KELVRA_FIELD(text, "text"), KELVRA_FIELD(count, "count"), KELVRA_FIELD(flag, "isFlag"),
                      KELVRA_FIELD(loss, "loss"), KELVRA_FIELD(health, "health"), KELVRA_FIELD(kind, "kind")};
  }
};
}  // namespace

TEST(ResponseEnvelope, EncodesCompactInKeyOrderWithUtf8AsIs) {
  Sample s{"电池 \"q\" \\ \n\x01", 7, true, 0.5, enumeration::EnumHealth::Warning, enumeration::EnumDiskType::Unknown};
  EXPECT_EQ(business_object::success_response(s),
            R"({"data":{"text":"电池 \"q\" \\ \n\u0001","count":7,"isFlag":true,"loss":0.5,"health":2,"kind":-1},"code":200,"resultMessage":""})");
  EXPECT_EQ(business_object::success_response(true), R"({"data":true,"code":200,"resultMessage":""})");
  EXPECT_EQ(business_object::success_response(std::vector<Sample>{}), R"({"data":[],"code":200,"resultMessage":""})");
}

TEST(ResponseEnvelope, NonFiniteNumberIsNullAndBadUtf8GivesEmptyText) {
  Sample s;
  // JSON has no NaN, so the field is kept with the value null.
  s.loss = std::numeric_limits<double>::quiet_NaN();
  EXPECT_NE(business_object::success_response(s).find(R"("loss":null)"), std::string::npos);
  // Bytes that are not UTF-8 make the whole reply an empty string, not an envelope with empty
  // data.
  EXPECT_EQ(business_object::success_response(std::string("\xff\xfe")), "");
}

TEST(ResError, LogsAndBuildsErrorEnvelope) {
  kelvra_test::LogCapture log;
  EXPECT_EQ(general::ResError::error(500, "get_os_info: IO error: boom"),
            R"({"data":null,"code":500,"resultMessage":"get_os_info: IO error: boom"})");
  // An empty message is replaced by a default text in the reply, and the call still logs, hence
  // the two lines expected below.
  EXPECT_EQ(general::ResError::error(500, ""), R"({"data":null,"code":500,"resultMessage":"信息读取失败"})");
  const auto lines = log.lines();
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_NE(lines[0].find("ERROR app::general::res_error] - get_os_info: IO error: boom"), std::string::npos);
}

TEST(VornError, DisplayTextsAndTheirLogLines) {
  using general::VornError;
  struct Case {
    VornError error;
    std::string display;
    std::string logged;  // empty: no line
  };
  const std::vector<Case> cases = {
      {VornError::io("No such file or directory"), "IO error: No such file or directory", ""},
      {VornError(general::ParseError{"invalid digit found in string"}), "Parse error: invalid digit found in string",
       "Parse error: ParseIntError {"},
      {VornError(general::ParseFloatError{"invalid float literal"}), "Parse Float error: invalid float literal",
       "Parse Float error: ParseFloatError {"},
      {VornError::custom("No data found"), "Custom error: No data found", "Custom error: \"No data found\""},
      {VornError(general::XMLReaderError{"bad"}), "XML reader error: bad", "XML reader error: Error {"},
      {VornError(general::BadRequest{}), "BadRequest error", "BadRequest error"},
  };
  for (const auto& c : cases) {
    // The errors were built before this capture began, so the line found here comes from display()
    // itself. A new capture per case keeps earlier lines out.
    kelvra_test::LogCapture log;
    EXPECT_EQ(c.error.display(), c.display);
    if (c.logged.empty()) {
      EXPECT_EQ(log.text(), "") << c.display;
    } else {
      EXPECT_NE(log.text().find("ERROR app::general::error] - " + c.logged), std::string::npos) << log.text();
    }
  }
}

#include <gtest/gtest.h>

#include "command_call.hpp"
#include "mac/services/sd_card/sd_card_service.hpp"
#include "probe_machine.hpp"

using namespace app;
using namespace kelvra_test;
using mac::services::sd_card::document_says_removed;

namespace {
std::string reader(const std::string& inner) {
  return "<dict><key>_name</key><string>spcardreader</string>" + inner + "</dict>";
}
}  // namespace

TEST(SDCard, PresentOnlyWhenTheFirstReaderHasAnEntry) {
  struct Case {
    std::string label;
    std::string document;
    bool removed;
  };
  const std::vector<Case> cases = {
      {"card", profiler_document(reader("<key>_items</key><array><dict><key>_name</key><string>SDHC Card</string></dict></array>")), false},
      {"empty entry", profiler_document(reader("<key>_items</key><array><dict/></array>")), false},
      {"reader without _items", profiler_document(reader("")), true},
      {"reader with empty _items", profiler_document(reader("<key>_items</key><array/>")), true},
      {"second reader has the card",
       profiler_document(reader("<key>_items</key><array/>") + reader("<key>_items</key><array><dict/></array>")), true},
      {"no readers", profiler_document(""), true},
      {"empty array", empty_profiler_document(), true},
      {"entry type not text", profiler_document(reader("<key>_items</key><array><dict><key>type</key><integer>1</integer></dict></array>")), true},
      {"not a plist", "no card reader", true},
      {"empty", "", true},
  };
  for (const auto& c : cases) EXPECT_EQ(document_says_removed(c.document), c.removed) << c.label;
}

TEST(SDCard, CommandAlwaysAnswers200AndLogsTheFlag) {
  struct Case {
    std::string document;
    std::optional<int> status;
    std::string reply;
    std::string flag;
  };
  const std::vector<Case> cases = {
      {profiler_document(reader("<key>_items</key><array><dict/></array>")), std::nullopt,
       R"({"data":false,"code":200,"resultMessage":""})", "false"},
      {profiler_document(reader("<key>_items</key><array><dict/></array>")), 1, R"({"data":true,"code":200,"resultMessage":""})",
       "true"},
  };
  for (const auto& c : cases) {
    ProbeMachine machine({"system_profiler"});
    machine.output("system_profiler__SPCardReaderDataType__-xml", c.document, c.status);
    LogCapture log;
    CommandHarness commands;
    const auto outcome = commands.call("get_sd_card_is_removed");
    commands.dispatcher.join();
    ASSERT_TRUE(outcome && *outcome);
    EXPECT_EQ(**outcome, c.reply);
    EXPECT_TRUE(log.contains("app::bridge::sdcard_bridge] - service result: " + c.flag + "\n"));
    EXPECT_TRUE(log.contains("app::invoke::commands] - get_sd_card_is_removed: " + c.flag + "\n"));
  }
}

/*
 * Calls control commands through the harness, and the Wi-Fi join function directly, and compares
 * replies, tool arguments and log lines. Where a tool is involved, a recording script with a
 * chosen output and exit status answers in its place, so one loop covers success and failure. The
 * loops make a new LogCapture in each pass, which keeps the lines of one pass out of the next.
 */
#include <gtest/gtest.h>

#include "command_call.hpp"
#include "general/wifi_tools/wifi_tools.hpp"
#include "recording_tool.hpp"

using namespace app;
using kelvra_test::LogCapture;
using kelvra_test::RecordingTools;
using kelvra_test::TempDir;

namespace {

// Compared as whole text, so the order of the keys and the lack of spaces are part of the expected
// reply.
constexpr const char* kTrue = R"({"data":true,"code":200,"resultMessage":""})";

}  // namespace

TEST(Controls, InputLocksConfirmAndCreateAdministratorRefusesSilently) {
  kelvra_test::CommandHarness commands;
  for (const char* name : {"disable_keyboard", "enable_keyboard", "disable_mouse", "enable_mouse"}) {
    LogCapture log;
    EXPECT_EQ(commands.reply(name), kTrue) << name;
    ASSERT_EQ(log.lines().size(), 1u) << name;
    EXPECT_NE(log.lines()[0].find("INFO  app::invoke::commands] - " + std::string(name) + ": response success"),
              std::string::npos);
  }
  // The refusal is an ordinary code 200 envelope with data false, so a caller has to look at data,
  // and the log gives no hint either.
  LogCapture log;
  EXPECT_EQ(commands.reply("create_administrator"), R"({"data":false,"code":200,"resultMessage":""})");
  EXPECT_EQ(log.text(), "");
}

TEST(Controls, SetVolumeMaxAnswersTrueWhetherOrNotOsascriptWorks) {
  // The exit status changes just the first log line, Ok for 0 and Err for 1. The reply is the same
  // for both, so the log is the one place where a failed osascript shows.
  for (int status : {0, 1}) {
    TempDir dir;
    RecordingTools tools(dir);
    tools.add("osascript", "", status);
    kelvra_test::ScopedPath path(tools.bin());
    kelvra_test::CommandHarness commands;
    LogCapture log;
    EXPECT_EQ(commands.reply("set_volume_max"), kTrue);
    // The AppleScript sentence must arrive as a single argument after -e, not split at its blanks.
    EXPECT_EQ(tools.calls("osascript"), (std::vector<std::vector<std::string>>{{"-e", "set volume output volume 100"}}));
    const auto lines = log.lines();
    ASSERT_EQ(lines.size(), 2u);
    if (status == 0) EXPECT_NE(lines[0].find("INFO  app::general::volume] - set_volume_max: Ok(\"\")"), std::string::npos);
    else EXPECT_NE(lines[0].find("INFO  app::general::volume] - set_volume_max: Err(IoError(\"`osascript -e set"), std::string::npos) << lines[0];
    EXPECT_NE(lines[1].find("INFO  app::invoke::commands] - set_volume_max: response success"), std::string::npos);
  }
}

TEST(WifiTools, JoinsThroughNetworksetupAndNeverShowsThePassword) {
  // The quotes, the substitution, the backtick, the semicolon and the newline would each change a
  // shell command, so an exact match below shows the password was handed over as one plain
  // argument.
  const std::string password = "pa ss'$(touch x)\"`;\n";
  const std::string ssid = "站点 Wi-Fi \"5G\"";
  struct Case {
    std::string output;
    int status;
    std::optional<bool> expected;  // nothing: an error
  };
  // Status 0 is not enough to tell a join from a miss: with no output it gives true, with the not
  // found text it gives false. Status 4 gives an error.
  for (const Case& c : {Case{"", 0, true}, Case{"Could not find network " + ssid + ".", 0, false}, Case{"", 4, std::nullopt}}) {
    TempDir dir;
    RecordingTools tools(dir);
    tools.add("networksetup", c.output, c.status);
    kelvra_test::ScopedPath path(tools.bin());
    LogCapture log;
    const auto joined = general::wifi_tools::WIFITools::connect_wifi("en1", ssid, password);
    // The port is passed in as en1, so the join is the single call and no port listing comes
    // before it.
    EXPECT_EQ(tools.calls("networksetup"),
              (std::vector<std::vector<std::string>>{{"-setairportnetwork", "en1", ssid, password}}));
    EXPECT_NE(log.text().find("INFO  app::general::wifi_tools] - wifi ssid: \"站点 Wi-Fi \\\"5G\\\"\""), std::string::npos);
    if (c.expected) {
      ASSERT_TRUE(joined.ok());
      EXPECT_EQ(*joined, *c.expected);
    } else {
      ASSERT_FALSE(joined.ok());
      const std::string shown = joined.error().display();
      EXPECT_EQ(shown.rfind("Custom error: Failed to connect to WiFi: FailedToConnect(\"`networksetup -setairportnetwork en1 ", 0), 0u) << shown;
      EXPECT_NE(shown.find("******"), std::string::npos);
      // The search is for a piece of the password, so a leak is found even if the quotes around it
      // were escaped or the text was cut.
      EXPECT_EQ(shown.find("touch"), std::string::npos) << shown;
    }
    EXPECT_EQ(log.text().find("touch"), std::string::npos) << log.text();
  }
}

/*
 * Runs the connect_wifi command through the harness while a scripted networksetup on the path
 * takes the place of the system tool. A test first puts the script in a temporary directory and
 * points the path at it, then makes the call, and at the end compares the reply, the recorded
 * argument lists and, in one test, the log. The password has to reach the tool unchanged, yet must
 * not show in a reply or a log line.
 */
#include <gtest/gtest.h>

#include "command_call.hpp"
#include "recording_tool.hpp"

using kelvra_test::LogCapture;
using kelvra_test::RecordingTools;
using kelvra_test::TempDir;

namespace {

// networksetup that lists a Wi-Fi port en1 and answers the join with `join_body`.
void add_networksetup(RecordingTools& tools, const std::string& join_body) {
  // The listing branch exits before join_body, so join_body runs for other calls only. Ethernet on
  // en0 is listed first, so code that simply took the first device would join through en0 and fail
  // the tests.
  tools.add("networksetup", "", 0,
            "if [ \"$1\" = -listallhardwareports ]; then\n"
            "  printf 'Hardware Port: Ethernet\\nDevice: en0\\nEthernet Address: a\\n\\nHardware Port: Wi-Fi\\nDevice: en1\\n"
            "Ethernet Address: b\\n'\n  exit 0\nfi\n" + join_body);
}

// A code 500 envelope still counts as a reply; rejected is set when the outcome itself is an
// error. The double dereference opens the outcome and then its optional text, so this helper suits
// commands that answer an envelope.
std::string call(const nlohmann::json& args, bool& rejected) {
  kelvra_test::CommandHarness commands;
  const auto outcome = commands.call("connect_wifi", args);
  rejected = !outcome.ok();
  return rejected ? outcome.error() : **outcome;
}

}  // namespace

TEST(ConnectWifi, JoinsTheWifiPortAndAnswersTrueOrTheFacilityError) {
  // A shell would expand $(id), so finding the text unchanged in the recorded arguments shows that
  // no shell read it on the way.
  const std::string password = "s3cret-$(id)";
  struct Case {
    std::string join_body;
    std::string reply_prefix;
  };
  // The second case prints a not found message and still expects data true, because the tool left
  // with status 0. Status 10 gives code 500, with the password masked in the quoted command.
  for (const Case& c : {Case{"exit 0\n", R"({"data":true,"code":200,"resultMessage":""})"},
                        Case{"echo 'Could not find network Lab.'\nexit 0\n", R"({"data":true,"code":200,"resultMessage":""})"},
                        Case{"exit 10\n", R"({"data":null,"code":500,"resultMessage":"connect WIFI: Custom error: Failed to connect to WiFi: FailedToConnect(\"`networksetup -setairportnetwork en1 Lab ******` failed: exit status 10)"}}) {
    TempDir dir;
    RecordingTools tools(dir);
    add_networksetup(tools, c.join_body);
    kelvra_test::ScopedPath path(tools.bin());
    LogCapture log;
    bool rejected = false;
    const std::string reply = call({{"ssid", "Lab"}, {"password", password}}, rejected);
    EXPECT_FALSE(rejected);
    EXPECT_EQ(reply.rfind(c.reply_prefix, 0), 0u) << reply;
    const auto calls = tools.calls("networksetup");
    // Entry 0 is the port listing and entry 1 the join, so this check must come before calls[1] is
    // read.
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[1], (std::vector<std::string>{"-setairportnetwork", "en1", "Lab", password}));
    EXPECT_TRUE(log.contains("INFO  app::general::wifi_tools] - wifi ssid: \"Lab\""));
    EXPECT_EQ(log.text().find("s3cret"), std::string::npos) << log.text();
    EXPECT_EQ(reply.find("s3cret"), std::string::npos);
    // Both sides are yes or no values: the success line must be in the log for the 200 replies and
    // absent for the 500 one.
    EXPECT_EQ(log.contains("INFO  app::invoke::commands] - connect WIFI: response success"), c.reply_prefix.find("200") != std::string::npos);
  }
}

TEST(ConnectWifi, MissingPasswordIsRejectedBeforeAnyWifiAction) {
  TempDir dir;
  RecordingTools tools(dir);
  add_networksetup(tools, "exit 0\n");
  kelvra_test::ScopedPath path(tools.bin());
  bool rejected = false;
  EXPECT_EQ(call({{"ssid", "Lab"}}, rejected).rfind("invalid args `password` for command `connect_wifi`: ", 0), 0u);
  EXPECT_TRUE(rejected);
  EXPECT_TRUE(tools.calls("networksetup").empty());
}

TEST(ConnectWifi, NulInsideAValueRunsNothingAndAnswersAClearError) {
  TempDir dir;
  RecordingTools tools(dir);
  add_networksetup(tools, "exit 0\n");
  kelvra_test::ScopedPath path(tools.bin());
  // The explicit length of 8 keeps what follows the NUL. Built from the literal alone, the strings
  // would end at Net and s3cret and the case would test nothing.
  for (const auto& [ssid, password] : {std::pair{std::string("Net\0Evil", 8), std::string("s3cret")},
                                       std::pair{std::string("Net"), std::string("s3cret\0x", 8)}}) {
    bool rejected = false;
    const std::string reply = call({{"ssid", ssid}, {"password", password}}, rejected);
    EXPECT_FALSE(rejected);
    EXPECT_NE(reply.find(R"("code":500)"), std::string::npos) << reply;
    EXPECT_NE(reply.find("holds a NUL character"), std::string::npos) << reply;
    EXPECT_EQ(reply.find("s3cret"), std::string::npos) << reply;
    // The port listing still runs, so an empty record would be wrong here; what must be missing is
    // a call that starts with -setairportnetwork.
    const auto calls = tools.calls("networksetup");
    ASSERT_FALSE(calls.empty());
    for (const auto& c : calls) EXPECT_NE(c.front(), "-setairportnetwork");
  }
}

/*
 * Runs the Wi-Fi service and its bridge against faked command-line tools, checking both the
 * returned values and the log text. Apart from the pure parsing test, each test sets up a machine
 * with recorded tool output, starts a log capture, then makes the call. The port lookup comes
 * first on these paths, and its answer decides what follows: it is the last argument of the power
 * query, so the recording's name must carry the same port, and it selects the interface in the
 * profiler document.
 */
#include <gtest/gtest.h>

#include "bridge/wifi_info_bridge.hpp"
#include "probe_machine.hpp"
#include "mac/services/wifi/wifi_info_service.hpp"
#include "mac/services/wifi/wifi_port.hpp"

using namespace app;
using namespace kelvra_test;
using mac::services::wifi::find_wifi_device;
using mac::services::wifi::WIFIInfoService;

namespace {

const std::vector<std::string> kTools = {"networksetup", "system_profiler"};

// Puts an Ethernet block with en0 ahead of the Wi-Fi block, so with "en1" a parser that took the
// first device line of the whole listing would answer en0 and fail. The blank line between the
// blocks matters, because it is what separates them.
std::string ports(const std::string& wifi_device) {
  return "\nHardware Port: Ethernet\nDevice: en0\nEthernet Address: c8:2a:14:4f:2b:91\n\n"
         "Hardware Port: Wi-Fi\nDevice: " +
         wifi_device + "\nEthernet Address: 8c:2d:aa:41:5c:3f\n\nVLAN Configurations\n===================\n";
}

std::string airport_doc(const std::string& interfaces_xml) {
  return profiler_document("<dict><key>spairport_airport_interfaces</key><array>" + interfaces_xml + "</array></dict>");
}

// The texts go into the XML unescaped, so an argument holding "&" or "<" would break the document.
std::string interface(const std::string& name, const std::string& card, const std::string& phy) {
  return "<dict><key>_name</key><string>" + name + "</string><key>spairport_supported_phymodes</key><string>" + phy +
         "</string><key>spairport_wireless_card_type</key><string>" + card + "</string></dict>";
}

// EXPECT_EQ records a mismatch but does not stop, so for another kind of error std::get still runs
// and throws, which also fails the test.
std::string custom_text(const general::VornError& e) {
  EXPECT_EQ(e.kind_name(), "CustomError");
  return std::get<general::CustomError>(e.kind()).message;
}

}  // namespace

TEST(WifiPort, FirstWifiBlockWithADeviceLineWins) {
  struct Case {
    std::string listing;
    std::optional<std::string> device;
  };
  // A Wi-Fi block without a device line is passed over, and a heading that merely starts with
  // "Wi-Fi" still counts, hence en7. A device line with nothing after it gives an empty string,
  // which is distinct from no match at all.
  const std::vector<Case> cases = {
      {ports("en1"), "en1"},
      {"Hardware Port: Wi-Fi\nEthernet Address: x\n\nHardware Port: Wi-Fi 2\nDevice: en7\n", "en7"},
      {"Hardware Port: Wi-Fi\nDevice: \n", ""},
      {"Hardware Port: Ethernet\nDevice: en0\n\nHardware Port: Bluetooth PAN\nDevice: en3\n", std::nullopt},
      // One line feed between the blocks makes one block: its first device line wins.
      {"Hardware Port: Ethernet\nDevice: en0\nHardware Port: Wi-Fi\nDevice: en1\n", "en0"},
      {"", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(find_wifi_device(c.listing), c.device) << c.listing;
}

TEST(WifiPort, LogsThePortOrFallsBackToEn0) {
  {
    // Each half has its own scope, so the first machine and log capture are gone before the second
    // pair is made.
    ProbeMachine machine(kTools);
    machine.output("networksetup__-listallhardwareports", ports("en1"));
    LogCapture log;
    EXPECT_EQ(WIFIInfoService::get_wifi_port(), "en1");
    // The tool's output is one line in the log: its line feeds are escaped.
    EXPECT_TRUE(log.contains("app::mac::services::wifi] - networksetup -listallhardwareports: \\nHardware Port: Ethernet"));
    EXPECT_TRUE(log.contains("] - Wi-Fi port: en1\n"));
  }
  {
    ProbeMachine machine(kTools);
    machine.output("networksetup__-listallhardwareports", ports("en1"), 4);
    LogCapture log;
    // The recording still lists en1, but exit status 4 makes the service drop that text: the
    // answer is en0 and the logged output is empty. The fallback mark appears in the log only, not
    // in the returned port.
    EXPECT_EQ(WIFIInfoService::get_wifi_port(), "en0");
    EXPECT_TRUE(log.contains("] - networksetup -listallhardwareports: \n"));
    EXPECT_TRUE(log.contains("] - Wi-Fi port: en0（兜底）\n"));
  }
}

TEST(WifiPower, OnAnswersTrueWithoutSwitching) {
  ProbeMachine machine(kTools);
  machine.output("networksetup__-listallhardwareports", ports("en1"));
  // The runner removes the one trailing line feed, so this matches exactly.
  machine.output("networksetup__-getairportpower__en1", "Wi-Fi Power (en1): On\n");
  LogCapture log;
  EXPECT_TRUE(WIFIInfoService::is_wifi_enable());
  EXPECT_TRUE(log.contains("] - networksetup -getairportpower en1: Ok(\"Wi-Fi Power (en1): On\")\n"));
  EXPECT_EQ(machine.calls().find("-setairportpower"), std::string::npos);
}

TEST(WifiPower, OffSwitchesOnTheListedPortAndChecksAgainSilently) {
  ProbeMachine machine(kTools);
  machine.output("networksetup__-listallhardwareports", ports("en1"));
  // A networksetup that really switches: the power answer changes after "on".
  machine.script("networksetup", R"(
echo "networksetup $*" >> "$KELVRA_TOOL_CALL_LOG"
state="$(dirname "$0")/../power-on"
case "$1" in
  -listallhardwareports) cat "$(dirname "$0")/../outputs/networksetup__-listallhardwareports" ;;
  -getairportpower) if [ -e "$state" ]; then echo "Wi-Fi Power ($2): On"; else echo "Wi-Fi Power ($2): Off"; fi ;;
  -setairportpower) [ "$3" = on ] && touch "$state" ;;
esac
)");
  LogCapture log;
  EXPECT_TRUE(WIFIInfoService::is_wifi_enable());
  // Comparing the whole call list fixes both order and count: one port lookup, a query, the
  // switch, then one more query.
  EXPECT_EQ(machine.calls(),
            "networksetup -listallhardwareports\nnetworksetup -getairportpower en1\n"
            "networksetup -setairportpower en1 on\nnetworksetup -getairportpower en1\n");
  EXPECT_TRUE(log.contains("] - networksetup -getairportpower en1: Ok(\"Wi-Fi Power (en1): Off\")\n"));
  // The second query decides the result but leaves no log line, so only the Off answer shows up.
  EXPECT_FALSE(log.contains("Ok(\"Wi-Fi Power (en1): On\")"));
}

TEST(WifiPower, AnythingButTheExactOnAnswerAfterTheSwitchIsFalse) {
  struct Case {
    std::string label;
    std::string answer;
    std::optional<int> status;
  };
  const std::vector<Case> cases = {
      {"stays off", "Wi-Fi Power (en0): Off\n", std::nullopt},
      {"other port named", "Wi-Fi Power (en1): On\n", std::nullopt},
      {"two line feeds", "Wi-Fi Power (en0): On\n\n", std::nullopt},
      {"tool fails", "Wi-Fi Power (en0): On\n", 1},
  };
  // The recorded answer is the same before and after the switch, so both queries must reject it.
  // With "two line feeds", one is removed and the text still ends in a line feed, so it differs
  // from the exact answer.
  for (const auto& c : cases) {
    ProbeMachine machine(kTools);
    // A failing port listing makes the service use en0, which the recordings below are named for.
    machine.output("networksetup__-listallhardwareports", "", 1);
    machine.output("networksetup__-getairportpower__en0", c.answer, c.status);
    machine.output("networksetup__-setairportpower__en0__on", "");
    LogCapture log;
    EXPECT_FALSE(WIFIInfoService::is_wifi_enable()) << c.label;
    // Shows that false came after an attempt to switch on, not from giving up at the first query.
    EXPECT_NE(machine.calls().find("networksetup -setairportpower en0 on"), std::string::npos) << c.label;
    if (c.status) {
      EXPECT_TRUE(log.contains("] - networksetup -getairportpower en0: Err(IoError(")) << c.label;
    }
  }
}

TEST(WifiInfo, SelectsTheInterfaceOfTheWifiPortAndNamesTheCard) {
  ProbeMachine machine(kTools);
  machine.output("networksetup__-listallhardwareports", ports("en1"));
  machine.output("system_profiler__SPAirPortDataType__-xml",
                 airport_doc("<dict><key>spairport_supported_phymodes</key><string>802.11 b</string></dict>" +
                             interface("awdl0", "other", "802.11 a") +
                             interface("en1", "spairport_wireless_card_type_wifi (0x14E4, 0xF5) spairport_wireless_card_type_wifi",
                                       "802.11 a/b/g/n")));
  LogCapture log;
  const auto reply = bridge::WIFIInfoBridge::get_wifi_info();
  ASSERT_TRUE(reply) << reply.error().debug();
  // Both occurrences of the card type key are replaced by "Card Type", not just the first. The two
  // dictionaries ahead of en1, one of them without a name, are skipped without an error.
  EXPECT_EQ(reply->name, "Card Type (0x14E4, 0xF5) Card Type - PHY: 802.11 a/b/g/n");
  EXPECT_EQ(reply->manufacturer, "Apple");
  EXPECT_TRUE(log.contains("app::mac::services::wifi] - SPAirPortDataType: <?xml"));
  EXPECT_TRUE(log.contains("app::bridge::wifi_info_bridge] - service result: Ok(\n    WIFIInfoModel {\n        name: Some(\n"));
}

TEST(WifiInfo, MissingCardTextsGiveEmptyParts) {
  ProbeMachine machine(kTools);
  machine.output("networksetup__-listallhardwareports", ports("en0"));
  machine.output("system_profiler__SPAirPortDataType__-xml", airport_doc("<dict><key>_name</key><string>en0</string></dict>"));
  const auto reply = bridge::WIFIInfoBridge::get_wifi_info();
  ASSERT_TRUE(reply);
  // Both texts are missing, so only the separator is left; the call still succeeds.
  EXPECT_EQ(reply->name, " - PHY: ");
}

TEST(WifiInfo, DocumentsWithoutTheInterfaceFail) {
  struct Case {
    std::string label;
    std::string document;
    std::string error;
  };
  // The message tells how far the walk through the document got. A string where the interface
  // array belongs counts as an empty document, while a missing key gives "interfaces is empty". In
  // the last case the port is en0, so neither en1 nor the nameless dictionary matches.
  const std::vector<Case> cases = {
      {"empty output", "", "info is empty"},
      {"not a plist", "garbage", "info is empty"},
      {"wrong kind", profiler_document("<dict><key>spairport_airport_interfaces</key><string>x</string></dict>"), "info is empty"},
      {"empty array", empty_profiler_document(), "info is empty"},
      {"no items", profiler_document(""), "item is empty"},
      {"no interfaces", profiler_document("<dict><key>other</key><string>x</string></dict>"), "interfaces is empty"},
      {"other ports only", airport_doc(interface("en1", "c", "p") + "<dict/>"), "can't find a Wi-Fi interface."},
  };
  for (const auto& c : cases) {
    ProbeMachine machine(kTools);
    machine.output("networksetup__-listallhardwareports", ports("en0"));
    machine.output("system_profiler__SPAirPortDataType__-xml", c.document);
    const auto info = WIFIInfoService::get_wifi_info();
    // ASSERT is needed because the error is read next; a case that unexpectedly succeeds ends the
    // test, and later cases do not run.
    ASSERT_FALSE(info) << c.label;
    EXPECT_EQ(custom_text(info.error()), c.error) << c.label;
  }
}

TEST(WifiInfo, ToolFailureIsAnIoError) {
  ProbeMachine machine(kTools);
  machine.output("networksetup__-listallhardwareports", ports("en0"));
  machine.output("system_profiler__SPAirPortDataType__-xml", "", 1);
  const auto info = WIFIInfoService::get_wifi_info();
  ASSERT_FALSE(info);
  // Empty output with a zero status gives a CustomError, "info is empty", so this kind proves that
  // the exit status counts before the text is parsed.
  EXPECT_EQ(info.error().kind_name(), "IoError");
}

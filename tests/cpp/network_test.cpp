/*
 * Runs the MAC address lookup from the ifconfig text to the value given to the page. The address
 * finder is tested alone on short texts; the bridge is tested on a probe machine that supplies the
 * ifconfig output and exit status. The bridge turns a failure into an empty text, so those tests
 * need the captured log to tell one cause from another.
 */
#include <gtest/gtest.h>

#include "bridge/network_info_bridge.hpp"
#include "probe_machine.hpp"
#include "mac/services/network/network_info_service.hpp"

using namespace app;
using namespace kelvra_test;
using mac::services::network::find_ether_address;

// The match begins right after "ether" and optional blanks and ends at the first character that
// does not fit. An upper-case digit in the middle thus cuts the address short to "3c:22:", and one
// at the start leaves no match at all.
TEST(EtherAddress, OnlyLowerCaseHexDigitsAndColonsArePartOfTheAddress) {
  struct Case {
    std::string text;
    std::optional<std::string> address;
  };
  const std::vector<Case> cases = {
      {"\tether 3c:22:fb:8e:41:d7 ", "3c:22:fb:8e:41:d7"},
      {"ether3c:22", "3c:22"},
      {"\tether 3c:22:FB:8e:41:d7 ", "3c:22:"},
      {"\tether AC:de:48:00:11:22 ", std::nullopt},
      {"inet 10.0.0.1", std::nullopt},
      {"", std::nullopt},
  };
  for (const auto& c : cases) {
    const auto found = find_ether_address(c.text);
    if (c.address) {
      ASSERT_TRUE(found) << c.text;
      EXPECT_EQ(*found, *c.address) << c.text;
    } else {
      ASSERT_FALSE(found) << c.text;
      EXPECT_EQ(found.error(), general::VornError::custom("No match found"));
    }
  }
}

TEST(MacAddress, PipesIfconfigThroughGrepAndLogsTheAddress) {
  ProbeMachine machine({"ifconfig"});
  machine.output("ifconfig__en0",
                 "en0: flags=8863<UP,BROADCAST> mtu 1500\n\toptions=6463<RXCSUM>\n\tether 3c:22:fb:8e:41:d7 \n"
                 "\tinet 192.168.31.117 netmask 0xffffff00\n");
  LogCapture log;
  // The sample has lines before and after the ether line; the log check below shows that grep
  // passed on that line with its tab and trailing space.
  EXPECT_EQ(bridge::NetworkInfoBridge::get_mac_address(), "3c:22:fb:8e:41:d7");
  EXPECT_TRUE(log.contains("app::mac::services::network] - ifconfig en0 | grep ether output: \tether 3c:22:fb:8e:41:d7 \n"));
  EXPECT_TRUE(log.contains("app::bridge::network_info_bridge] - mac address: 3c:22:fb:8e:41:d7\n"));
}

TEST(MacAddress, FailuresGiveTheEmptyTextAndAnErrorLine) {
  struct Case {
    std::string label;
    std::string output;
    std::optional<int> status;
    std::string logged;
  };
  // The first output holds a good address but the exit status is 1, and the status wins. In the
  // second, grep exits with an error because nothing matched, so the finder is not reached; in the
  // third the pipeline works and the finder itself fails.
  const std::vector<Case> cases = {
      {"ifconfig fails", "\tether 3c:22:fb:8e:41:d7\n", 1, "Error getting mac address: IoError(Error { message: "},
      {"grep matches nothing", "en0: flags=8863<UP>\n", std::nullopt, "Error getting mac address: IoError(Error { message: "},
      {"upper-case address", "\tether AC:DE:48:00:11:22\n", std::nullopt,
       "Error getting mac address: CustomError(\"No match found\")\n"},
  };
  for (const auto& c : cases) {
    ProbeMachine machine({"ifconfig"});
    machine.output("ifconfig__en0", c.output, c.status);
    LogCapture log;
    EXPECT_EQ(bridge::NetworkInfoBridge::get_mac_address(), "") << c.label;
    EXPECT_TRUE(log.contains("ERROR app::bridge::network_info_bridge] - " + c.logged)) << c.label << "\n" << log.text();
  }
}

#include <gtest/gtest.h>

#include "shell/session_bus.hpp"

namespace app::shell {
namespace {

TEST(SessionBus, NoBusIsMarkedOnlyWhenNoneIsSetFoundOrStartable) {
  struct Case {
    SessionBusFacts facts;
    std::string expected;
  };
  const Case cases[] = {
      {{"", false, false}, "disabled:"},                        // nothing to reach or start: fail fast
      {{"unix:path=/run/user/0/bus", false, false}, ""},       // an address given: left alone
      {{"", true, false}, ""},                                  // a desktop session's bus
      {{"", false, true}, ""},                                  // dbus-launch can start one
  };
  for (const auto& c : cases)
    EXPECT_EQ(missing_session_bus_address(c.facts), c.expected)
        << c.facts.address << " " << c.facts.runtime_bus << " " << c.facts.can_launch;
}

}  // namespace
}  // namespace app::shell

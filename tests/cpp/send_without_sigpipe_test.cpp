// A send to a peer that has gone fails with EPIPE and never raises SIGPIPE, whose default
// action would end the station.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#include "general/send_without_sigpipe.hpp"

TEST(SendWithoutSigpipe, APeerThatHasGoneGivesEpipeAndTheProcessLivesOn) {
  // In a child process of its own, with SIGPIPE's default action (the end of the process).
  EXPECT_EXIT(
      {
        ::signal(SIGPIPE, SIG_DFL);
        int ends[2];
        if (::socketpair(AF_UNIX, SOCK_STREAM, 0, ends) != 0) std::_Exit(2);
        ::close(ends[1]);
        const char byte = 'x';
        const auto sent = app::general::send_without_sigpipe(ends[0], &byte, 1);
        std::_Exit(sent == -1 && errno == EPIPE ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
}

TEST(SendWithoutSigpipe, SendsToAPeerThatListens) {
  int ends[2];
  ASSERT_EQ(::socketpair(AF_UNIX, SOCK_STREAM, 0, ends), 0);
  EXPECT_EQ(app::general::send_without_sigpipe(ends[0], "abc", 3), 3);
  char got[4] = {};
  EXPECT_EQ(::read(ends[1], got, 3), 3);
  EXPECT_STREQ(got, "abc");
  ::close(ends[0]);
  ::close(ends[1]);
}

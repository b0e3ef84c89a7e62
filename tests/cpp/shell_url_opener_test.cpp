#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "shell/url_opener.hpp"
#include "test_support.hpp"

namespace {
// Waits (up to 20 s, for a loaded machine) for the opener stand-in to have written its argument list.
std::string wait_for(const std::filesystem::path& file) {
  for (int i = 0; i < 2000 && !std::filesystem::exists(file); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  return kelvra_test::read_file(file);
}
}  // namespace

TEST(UrlOpener, PassesTheAddressAsOneArgumentAndOnlyWebAddresses) {
  kelvra_test::TempDir tmp;
  const auto calls = tmp.path() / "calls";
  const auto shell_ran = tmp.path() / "shell-ran";
  // Prints each argument on a line of its own, so one argument with blanks stays one line.
  tmp.write("bin/xdg-open", "#!/bin/sh\nfor a in \"$@\"; do printf '[%s]\\n' \"$a\"; done >>'" + calls.string() + "'\n", true);
  // A program only a shell would start: the address names it after `;`, inside `$(...)` and after `|`.
  tmp.write("bin/kelvra-shell-marker", "#!/bin/sh\necho ran >>'" + shell_ran.string() + "'\n", true);
  kelvra_test::ScopedPath path(tmp.path() / "bin");

  const std::string address = "https://example.com/a?x=1;kelvra-shell-marker&y=$(kelvra-shell-marker)|kelvra-shell-marker";
  ASSERT_TRUE(app::shell::open_url(address));
  const std::string seen = wait_for(calls);
  EXPECT_EQ(seen, "[" + address + "]\n");
  EXPECT_FALSE(std::filesystem::exists(shell_ran)) << "the address went through a shell";

  for (const char* refused : {"file:///etc/passwd", "javascript:alert(1)", "--help", "mailto:a@b.c", "https://u@example.com/"})
    EXPECT_FALSE(app::shell::open_url(refused)) << refused;
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  EXPECT_EQ(kelvra_test::read_file(calls), seen);
}

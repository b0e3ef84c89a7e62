#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "shell/url_opener.hpp"
#include "test_support.hpp"

namespace {
// Waits for the opener stand-in to have written its argument list.
std::string wait_for(const std::filesystem::path& file) {
  for (int i = 0; i < 200 && !std::filesystem::exists(file); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  return kelvra_test::read_file(file);
}
}  // namespace

TEST(UrlOpener, PassesTheAddressAsOneArgumentAndOnlyWebAddresses) {
  kelvra_test::TempDir tmp;
  const auto calls = tmp.path() / "calls";
  // Prints each argument on a line of its own, so one argument with blanks stays one line.
  tmp.write("bin/xdg-open", "#!/bin/sh\nfor a in \"$@\"; do printf '[%s]\\n' \"$a\"; done >>'" + calls.string() + "'\n", true);
  kelvra_test::ScopedPath path(tmp.path() / "bin");

  ASSERT_TRUE(app::shell::open_url("https://example.com/a?x=1;touch%20/tmp/kelvra-pwned&y=$(id)|z"));
  const std::string seen = wait_for(calls);
  EXPECT_EQ(std::count(seen.begin(), seen.end(), '\n'), 1) << seen;
  EXPECT_EQ(seen.rfind("[https://example.com/a", 0), 0u) << seen;
  EXPECT_FALSE(std::filesystem::exists("/tmp/kelvra-pwned"));

  for (const char* refused : {"file:///etc/passwd", "javascript:alert(1)", "--help", "mailto:a@b.c", "https://u@example.com/"})
    EXPECT_FALSE(app::shell::open_url(refused)) << refused;
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  EXPECT_EQ(kelvra_test::read_file(calls), seen);
}

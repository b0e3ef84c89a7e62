#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <thread>

#include "shell/url_opener.hpp"
#include "test_support.hpp"

namespace {
// Reads `file` until `done` holds for its text (up to 20 s, for a loaded machine: the opener
// runs on its own and may be writing still); returns the text read last.
std::string read_when(const std::filesystem::path& file, const std::function<bool(const std::string&)>& done) {
  std::string text;
  for (int i = 0; i < 2000; ++i) {
    text = kelvra_test::read_file(file);
    if (done(text)) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return text;
}

bool holds_line(const std::string& text, const std::string& line) { return text.find(line) != std::string::npos; }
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
  const std::string first_call = "[" + address + "]\n";
  ASSERT_TRUE(app::shell::open_url(address));
  EXPECT_EQ(read_when(calls, [&](const std::string& text) { return text.size() >= first_call.size(); }), first_call);

  for (const char* refused : {"file:///etc/passwd", "javascript:alert(1)", "--help", "mailto:a@b.c", "https://u@example.com/"})
    EXPECT_FALSE(app::shell::open_url(refused)) << refused;
  // An address opened after them: once its call is in, an opener started for a refused one (or
  // a shell started for the first) would have left its trace too.
  const std::string later_call = "[https://example.com/later]\n";
  ASSERT_TRUE(app::shell::open_url("https://example.com/later"));
  EXPECT_EQ(read_when(calls, [&](const std::string& text) { return holds_line(text, later_call); }), first_call + later_call);
  EXPECT_FALSE(std::filesystem::exists(shell_ran)) << "the address went through a shell";
}

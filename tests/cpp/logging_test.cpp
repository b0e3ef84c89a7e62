#include <gtest/gtest.h>

#include <regex>
#include <thread>

#include "general/log_config.hpp"
#include "general/log_handler.hpp"
#include "test_support.hpp"

using namespace app;
using kelvra_test::LogCapture;

TEST(LogLine, LayoutCharacterForCharacter) {
  LogCapture log;
  general::LogHandler::log_info("wrappedInvoke start -> get_os_info");
  general::LogHandler::log_warn("w");
  general::LogHandler::log_error("e");
  log::debug("app::x", "never written");
  const auto lines = log.lines();
  ASSERT_EQ(lines.size(), 3u);
  const std::regex layout(
      R"(^\[\d{4}-\d{2}-\d{2}T\d{2}:\d{2}:\d{2}\.\d{6} (INFO |WARN |ERROR) app::general::log_handler\] - .*$)");
  for (const auto& line : lines) EXPECT_TRUE(std::regex_match(line, layout)) << line;
  EXPECT_EQ(lines[0].substr(27), " INFO  app::general::log_handler] - wrappedInvoke start -> get_os_info");
  EXPECT_EQ(lines[1].substr(27), " WARN  app::general::log_handler] - w");
  EXPECT_EQ(lines[2].substr(27), " ERROR app::general::log_handler] - e");
}

TEST(LogLine, MultiLineMessageIsOneRecord) {
  LogCapture log;
  general::LogHandler::log_info("first\nsecond");
  general::LogHandler::log_info("next");
  const auto text = log.text();
  EXPECT_NE(text.find("] - first\nsecond\n["), std::string::npos) << text;
}

TEST(LogLine, LinesFromManyThreadsNeverInterleave) {
  LogCapture log;
  std::vector<std::thread> threads;
  for (int t = 0; t < 8; ++t)
    threads.emplace_back([t] {
      for (int i = 0; i < 200; ++i) log::info("app::t", std::string(100, static_cast<char>('a' + t)));
    });
  for (auto& th : threads) th.join();
  const auto lines = log.lines();
  ASSERT_EQ(lines.size(), 1600u);
  const std::regex whole(R"(^\[.{26} INFO  app::t\] - ([a-h])\1{99}$)");
  for (const auto& line : lines) ASSERT_TRUE(std::regex_match(line, whole)) << line;
}

TEST(LogConfig, StartsEachRunWithAnEmptyFile) {
  kelvra_test::TempDir dir;
  for (const std::string run : {"first run", "second run"}) {
    auto config = general::build_log_config(dir.path());
    ASSERT_TRUE(config) << config.error();
    general::install_log_config(*config);
    log::info("app::test", run);
    log::uninstall();
  }
  const std::string text = kelvra_test::read_file(dir.path() / "log" / "output.log");
  EXPECT_EQ(text.find("first run"), std::string::npos);
  EXPECT_NE(text.find("INFO  app::test] - second run\n"), std::string::npos) << text;
}

TEST(LogConfig, FailuresAreFatalTexts) {
  EXPECT_FALSE(general::build_log_config(std::nullopt));
  kelvra_test::TempDir dir;
  // The old log cannot be deleted: a non-empty folder stands where the file should be.
  dir.write("log/output.log/keep", "x");
  auto config = general::build_log_config(dir.path());
  ASSERT_FALSE(config);
  EXPECT_EQ(config.error(), "Failed to delete old log file");
}

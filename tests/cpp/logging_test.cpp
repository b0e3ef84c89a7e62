#include <gtest/gtest.h>

#include <regex>
#include <thread>

#include <sys/stat.h>

#include <sstream>

#include "general/log_config.hpp"
#include "general/log_file_sink.hpp"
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

// Hostile log texts: every record stays one line in the layout, whatever the page or a tool
// sends. Control characters are escaped (a line feed can no longer forge a record, an escape
// sequence no longer reaches the terminal that shows the log) and a huge message is cut.
TEST(LogLine, HostileTextsStayOneLineInTheLayout) {
  const std::string huge(31u << 20, 'x');
  const struct {
    std::string text, message;
  } cases[] = {
      {"first\nsecond", "first\\nsecond"},
      {"ok\n[2099-01-01T00:00:00.000000 ERROR app::general::log_handler] - FORGED",
       "ok\\n[2099-01-01T00:00:00.000000 ERROR app::general::log_handler] - FORGED"},
      {"\x1b[2J\x1b]0;title\x07 a\rb\tc", "\\u{1b}[2J\\u{1b}]0;title\\u{7} a\\rb\tc"},
      {"c1 \xc2\x9b" "31m del \x7f nul " + std::string(1, '\0') + " bad \xff\xc3", "c1 \\u{9b}31m del \\u{7f} nul \\u{0} bad \\x{ff}\\x{c3}"},
      {"中文 stays", "中文 stays"},
      {huge, std::string(log::kMaxMessageBytes, 'x') + "…[" + std::to_string(huge.size()) + " bytes in all]"},
  };
  const std::regex layout(R"(^\[\d{4}-\d{2}-\d{2}T\d{2}:\d{2}:\d{2}\.\d{6} INFO  app::general::log_handler\] - [^\n]*$)");
  for (const auto& c : cases) {
    LogCapture log;
    general::LogHandler::log_info(c.text);
    const auto lines = log.lines();
    ASSERT_EQ(lines.size(), 1u) << c.message.substr(0, 80);
    EXPECT_TRUE(std::regex_match(lines[0].substr(0, 200), layout)) << lines[0].substr(0, 200);
    EXPECT_EQ(lines[0].substr(lines[0].find("] - ") + 4), c.message) << c.message.substr(0, 80);
  }
}

// The back end's own record dumps keep their multi-line form (their texts are quoted and
// escaped), still without raw control characters.
TEST(LogLine, RecordDumpsKeepTheirLines) {
  LogCapture log;
  log::info_dump("app::bridge::x", "service result: Ok(\n    Model {\n        name: \"a\\u{1b}\",\n    },\n)");
  log::info("app::x", "next");
  EXPECT_NE(log.text().find("] - service result: Ok(\n    Model {\n        name: \"a\\u{1b}\",\n    },\n)\n["), std::string::npos)
      << log.text();
}

// Secrets never reach a line: the webhook token (also behind an escaped path), user
// information and the signed upload credential.
TEST(LogLine, SecretsAreMaskedInEveryLine) {
  LogCapture log;
  general::LogHandler::log_info(
      R"(http request success -> {"url":"https://o.example/open-apis/bot/v2/%68ook/T0KEN1","response":{"data":)"
      R"({"accessKeyId":"LTAIKEY2","policy":"eyJQT0xJQ1kz","signature":"U0lHTkFUVVJFNA==","dir":"opt-app/x"}}})");
  log::warn("app::x", R"(rawRes -> "{\"accessKeyId\":\"LTAIKEY5\"}" https://u:PASSW0RD6@h/ /%2Fhook%2FT0KEN7 ?Signature=SIG8&x=1)");
  for (const char* secret : {"T0KEN1", "LTAIKEY2", "eyJQT0xJQ1kz", "U0lHTkFUVVJFNA", "LTAIKEY5", "PASSW0RD6", "T0KEN7", "SIG8"})
    EXPECT_FALSE(log.contains(secret)) << secret << "\n" << log.text();
  EXPECT_TRUE(log.contains(R"("accessKeyId":"****","policy":"****","signature":"****","dir":"opt-app/x")")) << log.text();
  EXPECT_TRUE(log.contains("/v2/%68ook/****")) << log.text();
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

// The log file and the part moved aside when it was full are readable by their owner only;
// the file moves aside at its size limit between two lines, so that every file begins with a
// whole line and holds whole lines only.
TEST(LogConfig, TheFileIsOwnerOnlyAndMovesAsideBetweenLinesAtItsLimit) {
  kelvra_test::TempDir dir;
  const auto path = dir.path() / "output.log";
  auto sink = general::LogFileSink::open(path, 1000);
  ASSERT_TRUE(sink) << sink.error();
  log::install({*sink}, log::Level::Info);
  for (int i = 0; i < 40; ++i) log::info("app::test", "line " + std::to_string(i) + " " + std::string(60, 'r'));
  log::uninstall();
  const std::regex layout(R"(^\[\d{4}-\d{2}-\d{2}T\d{2}:\d{2}:\d{2}\.\d{6} INFO  app::test\] - line (\d+) r{60}$)");
  std::vector<int> numbers;
  for (const auto& file : {general::rotated_log_path(path), path}) {
    struct stat status {};
    ASSERT_EQ(::stat(file.c_str(), &status), 0) << file;
    EXPECT_EQ(status.st_mode & 0777, 0600u) << file;
    const std::string text = kelvra_test::read_file(file);
    EXPECT_LE(text.size(), 1000u) << file;
    std::istringstream in(text);
    std::smatch match;
    for (std::string line; std::getline(in, line);) {
      ASSERT_TRUE(std::regex_match(line, match, layout)) << line;
      numbers.push_back(std::stoi(match[1]));
    }
  }
  ASSERT_FALSE(numbers.empty());
  EXPECT_EQ(numbers.back(), 39);
  for (std::size_t i = 1; i < numbers.size(); ++i) EXPECT_EQ(numbers[i], numbers[i - 1] + 1);
}

TEST(LogConfig, StartsOwnerOnlyWithoutThePartMovedAsideInTheLastRun) {
  kelvra_test::TempDir dir;
  dir.write("log/output.log.1", "old part");
  auto config = general::build_log_config(dir.path());
  ASSERT_TRUE(config) << config.error();
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "log" / "output.log.1"));
  struct stat status {};
  ASSERT_EQ(::stat((dir.path() / "log" / "output.log").c_str(), &status), 0);
  EXPECT_EQ(status.st_mode & 0777, 0600u);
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

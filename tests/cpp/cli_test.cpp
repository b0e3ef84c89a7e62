/*
 * Runs the command line program's `invoke` as a separate process and checks which stream and exit
 * status each outcome uses. Rejections give status 2 with the reason on stderr, and an accepted
 * command gives 0. The runs share one temporary resource directory.
 */
#include <gtest/gtest.h>

#include "test_support.hpp"

using kelvra_test::run_cli;

TEST(KelvraCli, RepliesOnStdoutRejectionsOnStderrWithStatus2) {
  kelvra_test::TempDir resources;
  const std::vector<std::string> env = {"KELVRA_RESOURCE_DIR=" + resources.path().string()};

  auto unknown = run_cli({"invoke", "Set_log"}, env);
  EXPECT_EQ(unknown.status, 2);
  EXPECT_EQ(unknown.out, "");
  EXPECT_EQ(unknown.err, "command Set_log not found\n");

  auto missing = run_cli({"invoke", "set_log", "--args", R"({"logType":"warn"})"}, env);
  EXPECT_EQ(missing.status, 2);
  // Only the start of the message is compared, since rfind from position 0 matches nowhere else.
  EXPECT_EQ(missing.err.rfind("invalid args `context` for command `set_log`: ", 0), 0u) << missing.err;

  // set_log answers nothing; its line goes to stderr in the station's layout, never to a log file.
  auto logged = run_cli({"invoke", "set_log", "--args", R"({"logType":"warn","context":"from the page"})"}, env);
  EXPECT_EQ(logged.status, 0);
  EXPECT_EQ(logged.out, "");
  EXPECT_NE(logged.err.find(" WARN  app::general::log_handler] - from the page\n"), std::string::npos) << logged.err;
  EXPECT_FALSE(std::filesystem::exists(resources.path() / "log"));

  auto bad_json = run_cli({"invoke", "set_log", "--args", "{not json"}, env);
  EXPECT_NE(bad_json.status, 0);
}

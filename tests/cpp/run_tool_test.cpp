/*
 * Writes small shell scripts and runs them through run_tool, run_pipeline and run_tool_lines,
 * checking the text, error or lines that come back. Each test fills its own ToolBox first, because
 * the calls start the scripts by bare name. Successful output is compared whole, while an error is
 * turned into text and searched for the part that matters. The last test counts real starts
 * through a file the scripts append to.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "mac/utils/run_tool.hpp"
#include "mac/utils/tool_run_share.hpp"
#include "tool_box.hpp"

using namespace app;
using mac::utils::run_pipeline;
using mac::utils::run_tool;
using mac::utils::run_tool_lines;
using kelvra_test::ToolBox;

TEST(RunTool, OutputTrimmingArgumentsAndStderr) {
  ToolBox box;
  box.tool("one_lf", "printf 'a\\nb\\n'");
  box.tool("two_lf", "printf 'a\\n\\n'");
  box.tool("none", "printf 'a '");
  box.tool("args", "for a in \"$@\"; do printf '[%s]' \"$a\"; done");
  // Writes far more to stderr than a pipe holds: must not block, must not show up.
  box.tool("noisy", "head -c 1000000 /dev/zero | tr '\\0' x >&2; printf ok");
  EXPECT_EQ(*run_tool({"one_lf", {}}), "a\nb");
  // Just one final line feed is dropped: "a\n\n" comes back as "a\n", and the trailing space of
  // `none` stays.
  EXPECT_EQ(*run_tool({"two_lf", {}}), "a\n");
  EXPECT_EQ(*run_tool({"none", {}}), "a ");
  // The brackets show where each argument begins and ends, so the empty last one must still
  // arrive, as [].
  EXPECT_EQ(*run_tool({"args", {"a b", "$(id)", "'q'", ";", ""}}), "[a b][$(id)]['q'][;][]");
  EXPECT_EQ(*run_tool({"noisy", {}}), "ok");
}

TEST(RunTool, FailuresAreIoErrorsNamingTheCommand) {
  ToolBox box;
  box.tool("fails", "echo partial; exit 3");
  box.tool("killed", "kill -9 $$");
  // Octal 351 starts a multi-byte sequence in UTF-8, but "t" cannot continue it. The script exits
  // with 0, so the output alone causes the error.
  box.tool("latin1", "printf '\\351t\\351'");
  EXPECT_NE(kelvra_test::io_error_text(run_tool({"fails", {"x"}})).find("`fails x` failed: exit status 3"), std::string::npos);
  EXPECT_NE(kelvra_test::io_error_text(run_tool({"killed", {}})).find("killed by signal 9"), std::string::npos);
  EXPECT_NE(kelvra_test::io_error_text(run_tool({"latin1", {}})).find("not valid UTF-8"), std::string::npos);
  const auto missing = kelvra_test::io_error_text(run_tool({"no_such_tool_here", {}}));
  EXPECT_NE(missing.find("failed to start `no_such_tool_here`"), std::string::npos);
  // The text must hold this file's name, so renaming the file breaks the check.
  EXPECT_NE(missing.find("run_tool_test.cpp:"), std::string::npos) << "call site recorded: " << missing;
}

TEST(RunTool, PipelineFailsWhenEitherStageFails) {
  ToolBox box;
  box.tool("produce", "printf 'ether 00:11:22:33:44:55\\nmtu 1500\\n'");
  box.tool("produce_fail", "printf 'ether x\\n'; exit 1");
  EXPECT_EQ(*run_pipeline({"produce", {}}, {"grep", {"ether"}}), "ether 00:11:22:33:44:55");
  // grep ends with 1 when no line matches, so an empty match counts as a failure.
  EXPECT_NE(kelvra_test::io_error_text(run_pipeline({"produce", {}}, {"grep", {"nothing"}})).find("`grep` exit status 1"),
            std::string::npos);
  // Here grep finds its line and succeeds, leaving the first stage's status as the sole cause.
  EXPECT_NE(kelvra_test::io_error_text(run_pipeline({"produce_fail", {}}, {"grep", {"ether"}})).find("`produce_fail` exit status 1"),
            std::string::npos);
}

TEST(RunTool, LinesArriveAsPrintedAndReadingStops) {
  ToolBox box;
  // The tool prints a line and then waits forever: only reading it as it arrives can finish.
  box.tool("slow", "echo first; echo 'Power On Hours: 12'; exec sleep 1000");
  std::vector<std::string> seen;
  auto r = run_tool_lines({"slow", {}}, [&](std::string_view line) {
    seen.emplace_back(line);
    // Returning false at the wanted line ends the reading, and the result still counts as success.
    return line.find("Power On Hours") == std::string_view::npos;
  });
  ASSERT_TRUE(r);
  EXPECT_EQ(seen, (std::vector<std::string>{"first", "Power On Hours: 12"}));
  box.tool("bad", "echo one; exit 2");
  EXPECT_FALSE(run_tool_lines({"bad", {}}, [](std::string_view) { return true; }));
}

TEST(RunTool, AShareRunsEachDistinctCommandOnceAndNeverSharesAFailure) {
  ToolBox box;
  const std::string runs = box.file("runs");
  box.tool("counted", "echo \"$*\" >> '" + runs + "'; printf 'out %s' \"$*\"");
  box.tool("failing", "echo fail >> '" + runs + "'; exit 3");
  const auto run_count = [&] {
    std::ifstream file(runs);
    std::size_t lines = 0;
    for (std::string line; std::getline(file, line);) ++lines;
    return lines;
  };
  {
    // The share works while this object lives, so it needs a name and the enclosing block.
    const mac::utils::ToolRunShare share;
    EXPECT_EQ(*run_tool({"counted", {"a"}}), "out a");
    EXPECT_EQ(*run_tool({"counted", {"a"}}), "out a");
    EXPECT_EQ(*run_tool({"counted", {"b"}}), "out b");
    EXPECT_EQ(run_count(), 2u) << "one run per distinct command";
    EXPECT_FALSE(run_tool({"failing", {}}));
    EXPECT_FALSE(run_tool({"failing", {}}));
    // Two counted runs plus two failing ones make 4.
    EXPECT_EQ(run_count(), 4u) << "a failure is not shared";
  }
  EXPECT_EQ(*run_tool({"counted", {"a"}}), "out a");
  EXPECT_EQ(run_count(), 5u) << "without a share every call runs";
}

// Golden replies: every samples/machines/<machine>/expected/<command>.json holds the exact
// reply kelvra-cli prints for `invoke <command>` on that machine (through the real runner
// and the machine's recorded tools). New machines and commands are picked up by themselves.
#include <gtest/gtest.h>

#include <algorithm>

#include "test_support.hpp"

namespace {

using kelvra_test::fs::path;

struct GoldenCase {
  std::string machine;
  std::string command;
  path expected;
};

void PrintTo(const GoldenCase& c, std::ostream* out) { *out << c.machine << " " << c.command; }

std::vector<GoldenCase> golden_cases() {
  std::vector<GoldenCase> cases;
  const path machines = kelvra_test::source_dir() / "samples" / "machines";
  std::error_code ec;
  for (const auto& machine : kelvra_test::fs::directory_iterator(machines, ec)) {
    const path expected_dir = machine.path() / "expected";
    if (!kelvra_test::fs::is_directory(expected_dir)) continue;
    for (const auto& file : kelvra_test::fs::directory_iterator(expected_dir)) {
      if (file.path().extension() != ".json") continue;
      cases.push_back({machine.path().filename().string(), file.path().stem().string(), file.path()});
    }
  }
  std::sort(cases.begin(), cases.end(), [](const GoldenCase& a, const GoldenCase& b) { return a.expected < b.expected; });
  return cases;
}

std::string test_name(const testing::TestParamInfo<GoldenCase>& info) {
  std::string name = info.param.machine + "__" + info.param.command;
  for (char& c : name)
    if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
  return name;
}

// The file may end in one line feed (editors add it); the reply is compared without it.
std::string without_final_line_feed(std::string text) {
  if (!text.empty() && text.back() == '\n') text.pop_back();
  return text;
}

class GoldenReply : public testing::TestWithParam<GoldenCase> {};

TEST_P(GoldenReply, MatchesExactly) {
  const GoldenCase& c = GetParam();
  kelvra_test::TempDir resources;
  const auto run = kelvra_test::run_cli({"invoke", c.command}, kelvra_test::machine_env(c.machine, resources.path()));
  ASSERT_EQ(run.status, 0) << run.err;
  ASSERT_FALSE(run.out.empty()) << run.err;
  EXPECT_EQ(run.out.back(), '\n');
  EXPECT_EQ(without_final_line_feed(run.out), without_final_line_feed(kelvra_test::read_file(c.expected)))
      << "machine " << c.machine << ", command " << c.command << "\nlog:\n" << run.err;
}

// A missing or emptied samples folder must not pass as "every reply matched".
TEST(GoldenReplies, SampleMachinesHaveRecordedReplies) {
  EXPECT_FALSE(golden_cases().empty()) << "no expected/*.json under " << kelvra_test::source_dir() / "samples" / "machines";
}

INSTANTIATE_TEST_SUITE_P(SampleMachines, GoldenReply, testing::ValuesIn(golden_cases()), test_name);
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(GoldenReply);

}  // namespace

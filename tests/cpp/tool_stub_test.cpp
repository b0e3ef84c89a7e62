// The compiled tool stand-in answers exactly as the script stand-in: every recording of
// every sample machine, unknown arguments, exit statuses and signals.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "mac/utils/run_tool.hpp"
#include "test_support.hpp"

namespace {

using namespace kelvra_test;
using app::mac::utils::run_tool;
using app::mac::utils::ToolCommand;

// The size test has to come first: for a text shorter than the tail the subtraction would wrap to
// a huge position and compare would throw.
bool ends_with(const std::string& text, const std::string& tail) {
  return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

// "tool__arg1__a%b" -> tool with arguments "arg1", "a/b".
ToolCommand call_of(const std::string& recording) {
  // A name without "__" yields one part, the tool, and an empty argument list. A name ending in
  // "__" yields an empty last argument, since the text after the last separator is kept even when
  // nothing is left.
  std::vector<std::string> parts;
  std::size_t start = 0;
  while (true) {
    const auto sep = recording.find("__", start);
    std::string part = recording.substr(start, sep == std::string::npos ? std::string::npos : sep - start);
    // A file name cannot hold a slash, so recordings spell it as "%"; an argument with a real "%"
    // cannot be expressed this way.
    for (char& c : part)
      if (c == '%') c = '/';
    parts.push_back(part);
    if (sep == std::string::npos) break;
    start = sep + 2;
  }
  return ToolCommand{parts.front(), {parts.begin() + 1, parts.end()}};
}

// The sample machine with its tools linked to the compiled stand-in.
fs::path instant_copy(const TempDir& dir, const std::string& machine) {
  const fs::path root = dir.path() / machine;
  fs::create_directories(root / "bin");
  for (const auto& tool : fs::directory_iterator(machine_dir(machine) / "bin"))
    fs::create_symlink(KELVRA_TOOL_STUB_PATH, root / "bin" / tool.path().filename());
  fs::create_directory_symlink(machine_dir(machine) / "outputs", root / "outputs");
  return root;
}

// The "Ok:" and "Err:" prefixes keep a successful output from comparing equal to an error with the
// same text. The search path is changed only until the function returns, so two calls in one
// expression don't see each other's tools.
std::string outcome(const ToolCommand& call, const fs::path& bin) {
  ScopedPath path(bin);
  const auto result = run_tool(call);
  return result ? "Ok:" + *result : "Err:" + result.error().display();
}

TEST(CompiledToolStub, AnswersEveryRecordingAsTheScriptDoes) {
  TempDir dir;
  std::size_t compared = 0;
  for (const auto& machine : fs::directory_iterator(source_dir() / "samples" / "machines")) {
    const std::string name = machine.path().filename();
    const fs::path instant = instant_copy(dir, name);
    // The list starts with a call that has no recording, so the answer to unknown arguments is
    // compared on each machine too.
    std::vector<ToolCommand> calls{{"sysctl", {"no.such.recording"}}};
    for (const auto& file : fs::directory_iterator(machine.path() / "outputs")) {
      const std::string recording = file.path().filename();
      // These files sit beside a recording and aren't calls themselves; call_of would turn them
      // into arguments such as "-xml.status".
      if (ends_with(recording, ".status") || ends_with(recording, ".signal") || ends_with(recording, ".stdin")) continue;
      calls.push_back(call_of(recording));
    }
    for (const auto& call : calls) {
      EXPECT_EQ(outcome(call, instant / "bin"), outcome(call, machine.path() / "bin"))
          << name << ": " << app::mac::utils::command_line(call);
      ++compared;
    }
  }
  // Without this bound the test would pass with an empty samples folder, having compared nothing.
  EXPECT_GT(compared, 40u);
}

TEST(CompiledToolStub, LogsEveryCallWithItsArgumentsQuoted) {
  TempDir dir;
  fs::create_directories(dir.path() / "bin");
  fs::create_symlink(KELVRA_TOOL_STUB_PATH, dir.path() / "bin" / "pbcopy");
  dir.write("outputs/pbcopy__-v__a%b", "printed");
  ScopedPath path(dir.path() / "bin");
  ScopedEnv log("KELVRA_TOOL_CALL_LOG", (dir.path() / "calls").string());
  EXPECT_EQ(*run_tool({"pbcopy", {"-v", "a/b"}}), "printed");
  // This call has no recording and fails, yet its line still has to appear in the log below.
  EXPECT_FALSE(run_tool({"pbcopy", {"it's", "two words"}}));
  // Only arguments that need quotes get them. In it's the quote is closed, an escaped quote
  // follows and the quote opens again, giving 'it'\''s'.
  EXPECT_EQ(read_file(dir.path() / "calls"), "pbcopy -v a/b\npbcopy 'it'\\''s' 'two words'\n");
}

// Both stand-ins read a replaced output from the override folder, the recording otherwise.
TEST(ToolStubs, PrintAnOverrideWhileItExistsAndTheRecordingOtherwise) {
  TempDir dir;
  for (const std::string& stub : {std::string(KELVRA_TOOL_STUB_PATH), (source_dir() / "samples" / "tool-stub").string()}) {
    const fs::path root = dir.path() / (stub == KELVRA_TOOL_STUB_PATH ? "compiled" : "script");
    fs::create_directories(root / "bin");
    fs::create_symlink(stub, root / "bin" / "system_profiler");
    // TempDir's write is given names relative to the temporary folder, hence the conversion from
    // the full path.
    dir.write(fs::relative(root / "outputs" / "system_profiler__SPUSBDataType__-xml", dir.path()).string(), "recorded");
    const fs::path overrides = root / "overrides";
    fs::create_directories(overrides);
    ScopedPath path(root / "bin");
    ScopedEnv folder("KELVRA_TOOL_OUTPUT_OVERRIDES", overrides.string());
    const ToolCommand call{"system_profiler", {"SPUSBDataType", "-xml"}};
    EXPECT_EQ(*run_tool(call), "recorded") << stub;
    dir.write(fs::relative(overrides / "system_profiler__SPUSBDataType__-xml", dir.path()).string(), "first");
    EXPECT_EQ(*run_tool(call), "first") << stub;
    dir.write(fs::relative(overrides / "system_profiler__SPUSBDataType__-xml", dir.path()).string(), "second");
    // A status file beside the override makes the call fail although its output is there; once it
    // is removed the same call prints "second", so the overrides are looked up again on each run.
    dir.write(fs::relative(overrides / "system_profiler__SPUSBDataType__-xml.status", dir.path()).string(), "3");
    EXPECT_FALSE(run_tool(call)) << stub;
    fs::remove(overrides / "system_profiler__SPUSBDataType__-xml.status");
    EXPECT_EQ(*run_tool(call), "second") << stub;
    EXPECT_FALSE(run_tool({"system_profiler", {"SPNoSuchType", "-xml"}})) << stub;
  }
}

}  // namespace

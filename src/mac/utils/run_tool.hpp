#pragma once
// Starts command-line tools directly (never through a shell), with separate
// arguments, found on the search path. Standard error is discarded and can never
// block the child; standard input is empty. Every run has a time limit and an output
// limit (mac/utils/tool_limits.hpp) and runs in a process group of its own: past a limit
// the whole group is ended (TERM, then KILL), one Warn line says so, and the run fails
// with IoError. A run leaves no process of its group behind.
#include <functional>
#include "general/source_location.hpp"
#include <string>
#include <string_view>
#include <vector>

#include "general/error.hpp"

namespace app::mac::utils {

struct ToolCommand {
  std::string program;
  std::vector<std::string> args;
};

// Runs one tool and returns its standard output (valid UTF-8, one trailing line feed
// removed). Fails with IoError when the tool cannot start, exits non-zero or is killed,
// and, without starting anything, when the program or an argument holds a NUL byte.
general::VResult<std::string> run_tool(const ToolCommand& command,
                                       SourceLocation where = SourceLocation::current());

// Runs `first | second`; fails when either stage fails. The result is the second
// stage's output, treated as run_tool treats its output.
general::VResult<std::string> run_pipeline(const ToolCommand& first, const ToolCommand& second,
                                           SourceLocation where = SourceLocation::current());

// Runs one tool and hands each line of its output to on_line as it arrives (line feed
// removed). Returning false stops reading; the tool is then ended. Fails only when the
// tool cannot start, or when it ends with a failure before reading was stopped.
general::VResult<Unit> run_tool_lines(const ToolCommand& command, const std::function<bool(std::string_view)>& on_line,
                                      SourceLocation where = SourceLocation::current());

// "program arg1 arg2" as shown in error texts.
std::string command_line(const ToolCommand& command);

}  // namespace app::mac::utils

#include "mac/utils/run_tool.hpp"

#include <cstring>
#include <optional>

#include "general/log.hpp"
#include "general/utf8.hpp"
#include "mac/utils/tool_limits.hpp"
#include "mac/utils/tool_process.hpp"
#include "mac/utils/tool_run_share.hpp"

namespace app::mac::utils {
namespace {

using general::VornError;
using general::VResult;

constexpr std::string_view kModule = "app::mac::utils::run_tool";

std::string location_text(const SourceLocation& where) {
  std::string file = where.file_name();
  if (auto pos = file.find("/src/"); pos != std::string::npos) file = file.substr(pos + 1);
  return file + ":" + std::to_string(where.line_number());
}

VornError io_failure(const std::string& what, const SourceLocation& where) {
  return VornError::io(what + " (at " + location_text(where) + ")");
}

// "30 s", or "250 ms" for a limit that is not a whole number of seconds.
std::string duration_text(std::chrono::milliseconds time) {
  if (time.count() % 1000 == 0) return std::to_string(time.count() / 1000) + " s";
  return std::to_string(time.count()) + " ms";
}

// "16 MiB", or the number of bytes for a limit that is not a whole number of MiB.
std::string size_text(std::size_t bytes) {
  if (bytes % (1u << 20) == 0) return std::to_string(bytes >> 20) + " MiB";
  return std::to_string(bytes) + " bytes";
}

// The stages of one run, as run_tool and run_pipeline show them.
struct RunDescription {
  std::vector<const ToolCommand*> stages;
  std::string cmdline;  // "a x | b y"
  ToolLimits limits;
};

RunDescription describe(std::vector<const ToolCommand*> stages) {
  RunDescription run{std::move(stages), "", {}};
  for (const ToolCommand* stage : run.stages) run.cmdline += (run.cmdline.empty() ? "" : " | ") + command_line(*stage);
  run.limits = run.stages.size() == 2 ? limits_for(*run.stages[0], *run.stages[1]) : limits_for(*run.stages[0]);
  return run;
}

// A run past one of its limits: its process group is ended, one Warn line says so (naming
// the programs only: an argument may be a password), and the caller gets the error.
VornError ended_run(ToolProcesses& processes, const RunDescription& run, ReadEnd why, const SourceLocation& where) {
  const pid_t group = processes.group();
  processes.end_group();
  processes.reap();
  const std::string limit = why == ReadEnd::TooLarge
                                ? "printed more than its output limit of " + size_text(run.limits.output_bytes)
                                : "did not finish within its time limit of " + duration_text(run.limits.time);
  std::string programs;
  for (const ToolCommand* stage : run.stages) programs += (programs.empty() ? "`" : " | `") + stage->program + "`";
  log::warn(kModule, programs + " " + limit + ": ended its process group " + std::to_string(group) + " (at " +
                         location_text(where) + ")");
  return io_failure("`" + run.cmdline + "` " + limit + " and was ended", where);
}

VResult<std::string> finish_output(std::string out, const std::string& cmdline, const SourceLocation& where) {
  if (!general::is_valid_utf8(out)) return Err{io_failure("`" + cmdline + "` printed text that is not valid UTF-8", where)};
  if (!out.empty() && out.back() == '\n') out.pop_back();
  return out;
}

// A NUL byte would end the argument early once it reaches the program ("\0com.foo" would
// arrive as an empty pattern): such a command is refused before anything starts. The
// text names the program and the argument's position only, never an argument's value.
std::optional<VornError> refused_nul(const ToolCommand& command, const SourceLocation& where) {
  if (command.program.find('\0') != std::string::npos)
    return io_failure("refused to run a program whose name holds a NUL character", where);
  for (std::size_t i = 0; i < command.args.size(); ++i)
    if (command.args[i].find('\0') != std::string::npos)
      return io_failure("refused to run `" + command.program + "`: argument " + std::to_string(i + 1) +
                            " holds a NUL character",
                        where);
  return std::nullopt;
}

VornError start_failure(const RunDescription& run, const StartFailure& failure, const SourceLocation& where) {
  return io_failure("failed to start `" + command_line(*run.stages[failure.stage]) + "`: " + std::strerror(failure.error),
                    where);
}

// The first stage that failed, as the error text names it; nothing when every stage succeeded.
std::optional<VornError> stage_failure(const RunDescription& run, const std::vector<std::string>& outcomes,
                                       const SourceLocation& where) {
  for (std::size_t i = 0; i < outcomes.size(); ++i) {
    if (outcomes[i].empty()) continue;
    if (run.stages.size() == 1) return io_failure("`" + run.cmdline + "` failed: " + outcomes[i], where);
    return io_failure("`" + run.cmdline + "` failed: `" + run.stages[i]->program + "` " + outcomes[i], where);
  }
  return std::nullopt;
}

// Once reading has ended: ends the run past its limits (a tool that closed its output may
// still run, and gets what is left of its time), else reaps it and checks how every stage
// ended. The error, or nothing when the run succeeded.
std::optional<VornError> conclude(ToolProcesses& processes, const RunDescription& run, ReadEnd end,
                                  ToolClock::time_point deadline, const SourceLocation& where) {
  if (end == ReadEnd::TimedOut || end == ReadEnd::TooLarge) return ended_run(processes, run, end, where);
  if (!processes.wait_exited(deadline)) return ended_run(processes, run, ReadEnd::TimedOut, where);
  if (auto failed = stage_failure(run, processes.reap(), where)) return failed;
  if (end == ReadEnd::Failed) return io_failure("`" + run.cmdline + "`: reading its output failed", where);
  return std::nullopt;
}

// Runs the stages and returns the last one's whole output, within the run's limits.
VResult<std::string> run_stages(const RunDescription& run, const SourceLocation& where) {
  const auto deadline = ToolClock::now() + run.limits.time;
  auto started = ToolProcesses::start(run.stages);
  if (!started) return Err{start_failure(run, started.error(), where)};
  ToolProcesses& processes = *started;
  std::string text;
  const ReadEnd end = processes.read_output(deadline, run.limits.output_bytes, [&text](std::string_view chunk) {
    text.append(chunk);
    return true;
  });
  if (auto failed = conclude(processes, run, end, deadline, where)) return Err{std::move(*failed)};
  return finish_output(std::move(text), run.cmdline, where);
}

}  // namespace

std::string command_line(const ToolCommand& command) {
  std::string out = command.program;
  for (const auto& a : command.args) out += " " + a;
  return out;
}

VResult<std::string> run_tool(const ToolCommand& command, SourceLocation where) {
  if (auto refusal = refused_nul(command, where)) return Err{std::move(*refusal)};
  return shared_tool_run(command, [&] { return run_stages(describe({&command}), where); });
}

VResult<std::string> run_pipeline(const ToolCommand& first, const ToolCommand& second, SourceLocation where) {
  if (auto refusal = refused_nul(first, where)) return Err{std::move(*refusal)};
  if (auto refusal = refused_nul(second, where)) return Err{std::move(*refusal)};
  return run_stages(describe({&first, &second}), where);
}

VResult<Unit> run_tool_lines(const ToolCommand& command, const std::function<bool(std::string_view)>& on_line,
                             SourceLocation where) {
  if (auto refusal = refused_nul(command, where)) return Err{std::move(*refusal)};
  const RunDescription run = describe({&command});
  const auto deadline = ToolClock::now() + run.limits.time;
  auto started = ToolProcesses::start(run.stages);
  if (!started) return Err{start_failure(run, started.error(), where)};
  ToolProcesses& processes = *started;

  std::string pending;
  bool stopped = false;
  ReadEnd end = processes.read_output(deadline, run.limits.output_bytes, [&](std::string_view chunk) {
    pending.append(chunk);
    std::size_t start = 0;
    for (std::size_t nl; !stopped && (nl = pending.find('\n', start)) != std::string::npos; start = nl + 1)
      stopped = !on_line(std::string_view(pending).substr(start, nl - start));
    pending.erase(0, stopped ? pending.size() : start);
    return !stopped;
  });
  if (end == ReadEnd::Eof && !pending.empty()) stopped = !on_line(pending);
  if (stopped) {
    // Reading was stopped: the tool's further work is not wanted.
    processes.end_group();
    processes.reap();
    return Unit{};
  }
  if (auto failed = conclude(processes, run, end, deadline, where)) return Err{std::move(*failed)};
  return Unit{};
}

}  // namespace app::mac::utils

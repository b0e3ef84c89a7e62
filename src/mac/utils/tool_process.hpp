#pragma once
// The processes of one tool run: one program, or a pipeline of two, started directly
// (no shell) in a process group of their own, with standard input from /dev/null and
// standard error to /dev/null, and the last stage's standard output on a pipe. Ending the
// group ends whatever the tool started too (children that hold its output, or outlive it).
#include <sys/types.h>

#include <chrono>
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "general/result.hpp"
#include "general/unique_fd.hpp"
#include "mac/utils/run_tool.hpp"

namespace app::mac::utils {

using ToolClock = std::chrono::steady_clock;

// The stage that could not be started and the system's error number.
struct StartFailure {
  std::size_t stage;
  int error;
};

// How reading a tool's output came to an end.
enum class ReadEnd { Eof, Stopped, TimedOut, TooLarge, Failed };

// How long ending a group waits after TERM for its processes to go before it sends KILL.
inline constexpr std::chrono::milliseconds kTermGrace{500};

// A tool still running after this long is taken to be waiting (on the network, a lock, or
// hung) rather than busy: the command waiting on it steps aside in its window's lane
// (general/caller_lanes.hpp), so that the window's next command can start. Instant tools
// never get there; a real profiler call (a few hundred ms to 4 s) does.
inline constexpr std::chrono::milliseconds kStepAsideAfter{100};

class ToolProcesses {
 public:
  // Starts the stages, each one's output into the next one's input.
  static Result<ToolProcesses, StartFailure> start(const std::vector<const ToolCommand*>& stages);

  ToolProcesses(ToolProcesses&&) noexcept;
  ToolProcesses& operator=(ToolProcesses&&) = delete;
  ToolProcesses(const ToolProcesses&) = delete;
  ~ToolProcesses();  // ends the group if it still runs and reaps every stage

  pid_t group() const { return group_; }

  // Reads the output until its end, until on_chunk returns false, until the deadline, or
  // until more than max_bytes arrived (the last chunk is not handed on then).
  ReadEnd read_output(ToolClock::time_point deadline, std::size_t max_bytes,
                      const std::function<bool(std::string_view)>& on_chunk);

  // Waits until every stage has exited (without reaping); false at the deadline.
  bool wait_exited(ToolClock::time_point deadline);

  // Ends the group: TERM to every member, then KILL once the stages have exited or the
  // grace has passed. The stages stay unreaped, so the group's id cannot be reused meanwhile.
  void end_group();

  // Reaps every stage (ending the group first when a stage still runs); for each stage
  // "" when it exited with status 0, else the reason ("exit status 1", "killed by signal 9").
  std::vector<std::string> reap();

 private:
  ToolProcesses() = default;

  // Steps aside in the caller's lane once the run has taken kStepAsideAfter.
  void step_aside_when_slow();
  // The deadline, or the moment to step aside if that comes first.
  ToolClock::time_point wake_by(ToolClock::time_point deadline) const;

  ToolClock::time_point step_aside_at_ = ToolClock::now() + kStepAsideAfter;
  bool stepped_aside_ = false;
  std::vector<pid_t> pids_;  // unreaped stages
  pid_t group_ = -1;
  general::UniqueFd output_;
};

}  // namespace app::mac::utils

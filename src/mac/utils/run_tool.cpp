#include "mac/utils/run_tool.hpp"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <optional>

#include "general/unique_fd.hpp"
#include "general/utf8.hpp"
#include "mac/utils/tool_run_share.hpp"

extern char** environ;

namespace app::mac::utils {
namespace {

using general::VornError;
using general::VResult;

std::string location_text(const SourceLocation& where) {
  std::string file = where.file_name();
  if (auto pos = file.find("/src/"); pos != std::string::npos) file = file.substr(pos + 1);
  return file + ":" + std::to_string(where.line_number());
}

VornError io_failure(const std::string& what, const SourceLocation& where) {
  return VornError::io(what + " (at " + location_text(where) + ")");
}

using Fd = general::UniqueFd;

struct Pipe {
  Fd read, write;
};

bool make_pipe(Pipe& p) {
  int fds[2];
  if (::pipe2(fds, O_CLOEXEC) != 0) return false;
  p.read.reset(fds[0]);
  p.write.reset(fds[1]);
  return true;
}

// Spawns program with stdin from in_fd (or /dev/null) and stdout to out_fd; stderr to /dev/null.
// Returns the pid, or -errno.
pid_t spawn(const ToolCommand& command, int in_fd, int out_fd) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  if (in_fd >= 0) posix_spawn_file_actions_adddup2(&actions, in_fd, STDIN_FILENO);
  else posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_adddup2(&actions, out_fd, STDOUT_FILENO);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);

  posix_spawnattr_t attr;
  posix_spawnattr_init(&attr);
  sigset_t defaults;
  sigemptyset(&defaults);
  sigaddset(&defaults, SIGPIPE);
  posix_spawnattr_setsigdefault(&attr, &defaults);
  sigset_t none;
  sigemptyset(&none);
  posix_spawnattr_setsigmask(&attr, &none);
  posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK);

  std::vector<char*> argv;
  argv.push_back(const_cast<char*>(command.program.c_str()));
  for (const auto& a : command.args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);

  pid_t pid = -1;
  const int rc = ::posix_spawnp(&pid, command.program.c_str(), &actions, &attr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  posix_spawnattr_destroy(&attr);
  return rc == 0 ? pid : -rc;
}

// Waits for the child; returns "" on success, else the reason ("exit status 1", "signal 9").
std::string wait_outcome(pid_t pid) {
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0) {
    if (errno != EINTR) return std::string("wait failed: ") + std::strerror(errno);
  }
  if (WIFEXITED(status)) return WEXITSTATUS(status) == 0 ? "" : "exit status " + std::to_string(WEXITSTATUS(status));
  if (WIFSIGNALED(status)) return "killed by signal " + std::to_string(WTERMSIG(status));
  return "ended abnormally";
}

bool read_all(int fd, std::string& out) {
  char buf[65536];
  for (;;) {
    const ssize_t n = ::read(fd, buf, sizeof buf);
    if (n > 0) out.append(buf, static_cast<std::size_t>(n));
    else if (n == 0) return true;
    else if (errno != EINTR) return false;
  }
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

VornError start_failure(const ToolCommand& command, int err, const SourceLocation& where) {
  return io_failure("failed to start `" + command_line(command) + "`: " + std::strerror(err), where);
}

// A started program and the read end of its output.
struct Started {
  pid_t pid;
  Fd output;
};

// Refuses NUL in the command, then starts it with its output on a new pipe.
VResult<Started> start_with_output(const ToolCommand& command, const SourceLocation& where) {
  if (auto refusal = refused_nul(command, where)) return Err{std::move(*refusal)};
  Pipe out;
  if (!make_pipe(out)) return Err{io_failure(std::string("pipe: ") + std::strerror(errno), where)};
  const pid_t pid = spawn(command, -1, out.write.get());
  out.write.reset();
  if (pid < 0) return Err{start_failure(command, -pid, where)};
  return Started{pid, std::move(out.read)};
}

// One run of the tool, unshared.
VResult<std::string> run_tool_once(const ToolCommand& command, const SourceLocation& where);

}  // namespace

std::string command_line(const ToolCommand& command) {
  std::string out = command.program;
  for (const auto& a : command.args) out += " " + a;
  return out;
}

VResult<std::string> run_tool(const ToolCommand& command, SourceLocation where) {
  if (auto refusal = refused_nul(command, where)) return Err{std::move(*refusal)};
  return shared_tool_run(command, [&] { return run_tool_once(command, where); });
}

namespace {

VResult<std::string> run_tool_once(const ToolCommand& command, const SourceLocation& where) {
  auto started = start_with_output(command, where);
  if (!started) return Err{std::move(started.error())};
  std::string text;
  const bool read_ok = read_all(started->output.get(), text);
  started->output.reset();
  const std::string outcome = wait_outcome(started->pid);
  const std::string cmdline = command_line(command);
  if (!outcome.empty()) return Err{io_failure("`" + cmdline + "` failed: " + outcome, where)};
  if (!read_ok) return Err{io_failure("`" + cmdline + "`: reading its output failed", where)};
  return finish_output(std::move(text), cmdline, where);
}

}  // namespace

VResult<std::string> run_pipeline(const ToolCommand& first, const ToolCommand& second, SourceLocation where) {
  if (auto refusal = refused_nul(first, where)) return Err{std::move(*refusal)};
  if (auto refusal = refused_nul(second, where)) return Err{std::move(*refusal)};
  Pipe link, out;
  if (!make_pipe(link) || !make_pipe(out)) return Err{io_failure(std::string("pipe: ") + std::strerror(errno), where)};
  const pid_t first_pid = spawn(first, -1, link.write.get());
  link.write.reset();
  if (first_pid < 0) return Err{start_failure(first, -first_pid, where)};
  const pid_t second_pid = spawn(second, link.read.get(), out.write.get());
  link.read.reset();
  out.write.reset();
  if (second_pid < 0) {
    wait_outcome(first_pid);
    return Err{start_failure(second, -second_pid, where)};
  }
  std::string text;
  const bool read_ok = read_all(out.read.get(), text);
  out.read.reset();
  const std::string second_outcome = wait_outcome(second_pid);
  const std::string first_outcome = wait_outcome(first_pid);
  const std::string cmdline = command_line(first) + " | " + command_line(second);
  if (!first_outcome.empty())
    return Err{io_failure("`" + cmdline + "` failed: `" + first.program + "` " + first_outcome, where)};
  if (!second_outcome.empty())
    return Err{io_failure("`" + cmdline + "` failed: `" + second.program + "` " + second_outcome, where)};
  if (!read_ok) return Err{io_failure("`" + cmdline + "`: reading its output failed", where)};
  return finish_output(std::move(text), cmdline, where);
}

VResult<Unit> run_tool_lines(const ToolCommand& command, const std::function<bool(std::string_view)>& on_line,
                             SourceLocation where) {
  auto started = start_with_output(command, where);
  if (!started) return Err{std::move(started.error())};
  const pid_t pid = started->pid;
  Fd& output = started->output;

  std::string pending;
  bool stopped = false;
  char buf[4096];
  while (!stopped) {
    const ssize_t n = ::read(output.get(), buf, sizeof buf);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    pending.append(buf, static_cast<std::size_t>(n));
    std::size_t start = 0;
    for (std::size_t nl; !stopped && (nl = pending.find('\n', start)) != std::string::npos; start = nl + 1)
      stopped = !on_line(std::string_view(pending).substr(start, nl - start));
    pending.erase(0, stopped ? pending.size() : start);
  }
  if (!stopped && !pending.empty()) stopped = !on_line(pending);
  output.reset();
  if (stopped) {
    ::kill(pid, SIGTERM);
    wait_outcome(pid);
    return Unit{};
  }
  const std::string outcome = wait_outcome(pid);
  if (!outcome.empty()) return Err{io_failure("`" + command_line(command) + "` failed: " + outcome, where)};
  return Unit{};
}

}  // namespace app::mac::utils

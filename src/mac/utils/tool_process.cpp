#include "mac/utils/tool_process.hpp"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <mutex>
#include <shared_mutex>
#include <system_error>
#include <thread>
#include <utility>

#include "general/caller_lanes.hpp"
#include "general/close_on_exec.hpp"

extern char** environ;

namespace app::mac::utils {
namespace {

using Fd = general::UniqueFd;
using std::chrono::milliseconds;

// How long reaping waits for a stage that was sent KILL before it leaves the stage to a
// thread of its own (a process stuck in the kernel cannot be made to go any faster).
constexpr milliseconds kReapWait{2000};

// A pipe's descriptors are made close-on-exec right after they are created (pipe2 is not
// portable); a process started between the two steps would inherit them and could hold a
// tool's output open. Creating a pipe takes this gate exclusively and starting a process
// takes it shared, so the two never interleave in the runner.
std::shared_mutex g_spawn_gate;

struct Pipe {
  Fd read, write;
};

// 0, or the error number.
int make_pipe(Pipe& pipe) {
  const std::unique_lock gate(g_spawn_gate);
  int fds[2];
  if (::pipe(fds) != 0) return errno;
  pipe.read.reset(fds[0]);
  pipe.write.reset(fds[1]);
  for (const int fd : fds)
    if (const int error = general::set_close_on_exec(fd)) return error;
  return 0;
}

// Starts the program with standard input from in_fd (or /dev/null), standard output to
// out_fd and standard error to /dev/null, in process group `group` (0: a new group led by
// the program). The pid, or -errno.
pid_t spawn(const ToolCommand& command, int in_fd, int out_fd, pid_t group) {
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
  sigaddset(&defaults, SIGTERM);
  posix_spawnattr_setsigdefault(&attr, &defaults);
  sigset_t none;
  sigemptyset(&none);
  posix_spawnattr_setsigmask(&attr, &none);
  posix_spawnattr_setpgroup(&attr, group);
  posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETPGROUP);

  std::vector<char*> argv;
  argv.push_back(const_cast<char*>(command.program.c_str()));
  for (const auto& a : command.args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);

  pid_t pid = -1;
  int rc = 0;
  {
    const std::shared_lock gate(g_spawn_gate);
    rc = ::posix_spawnp(&pid, command.program.c_str(), &actions, &attr, argv.data(), environ);
  }
  posix_spawn_file_actions_destroy(&actions);
  posix_spawnattr_destroy(&attr);
  return rc == 0 ? pid : -rc;
}

// Whether the child has exited, without reaping it (a child that is gone counts as exited).
bool has_exited(pid_t pid) {
  for (;;) {
    siginfo_t info{};
    if (::waitid(P_PID, static_cast<id_t>(pid), &info, WEXITED | WNOHANG | WNOWAIT) == 0) return info.si_pid == pid;
    if (errno != EINTR) return true;
  }
}

// Calls done() until it answers true or the deadline passes, pausing a little longer each
// time (a tool usually ends within a moment of closing its output).
template <class Done>
bool poll_until(ToolClock::time_point deadline, Done done) {
  auto pause = std::chrono::microseconds(100);
  for (;;) {
    if (done()) return true;
    const auto now = ToolClock::now();
    if (now >= deadline) return false;
    std::this_thread::sleep_for(std::min<ToolClock::duration>(pause, deadline - now));
    pause = std::min<std::chrono::microseconds>(pause * 2, milliseconds(20));
  }
}

std::string status_text(int status) {
  if (WIFEXITED(status)) return WEXITSTATUS(status) == 0 ? "" : "exit status " + std::to_string(WEXITSTATUS(status));
  if (WIFSIGNALED(status)) return "killed by signal " + std::to_string(WTERMSIG(status));
  return "ended abnormally";
}

// Reaps one stage; past the deadline a thread of its own waits for it.
std::string reap_one(pid_t pid, ToolClock::time_point deadline) {
  int status = 0;
  std::string outcome;
  const bool reaped = poll_until(deadline, [&] {
    const pid_t r = ::waitpid(pid, &status, WNOHANG);
    if (r == pid) outcome = status_text(status);
    else if (r < 0 && errno != EINTR) outcome = "lost (already reaped)";
    else return false;
    return true;
  });
  if (reaped) return outcome;
  try {
    std::thread([pid] {
      int ignored = 0;
      while (::waitpid(pid, &ignored, 0) < 0 && errno == EINTR) {
      }
    }).detach();
  } catch (const std::system_error&) {
    // No thread to spare: the process stays a zombie until the station ends.
  }
  return "did not end when killed";
}

int poll_timeout_ms(ToolClock::time_point deadline) {
  const auto left = std::chrono::ceil<milliseconds>(deadline - ToolClock::now()).count();
  return static_cast<int>(std::clamp<long long>(left, 0, INT_MAX));
}

}  // namespace

Result<ToolProcesses, StartFailure> ToolProcesses::start(const std::vector<const ToolCommand*>& stages) {
  ToolProcesses processes;
  Fd previous_output;
  for (std::size_t i = 0; i < stages.size(); ++i) {
    Pipe out;
    if (const int error = make_pipe(out)) return Err{StartFailure{i, error}};
    const pid_t pid = spawn(*stages[i], previous_output.get(), out.write.get(), i == 0 ? 0 : processes.group_);
    out.write.reset();
    previous_output.reset();
    if (pid < 0) return Err{StartFailure{i, -pid}};  // the destructor ends the stages started so far
    if (i == 0) processes.group_ = pid;
    processes.pids_.push_back(pid);
    previous_output = std::move(out.read);
  }
  processes.output_ = std::move(previous_output);
  return Result<ToolProcesses, StartFailure>(std::move(processes));
}

ToolProcesses::ToolProcesses(ToolProcesses&& other) noexcept
    : step_aside_at_(other.step_aside_at_),
      stepped_aside_(other.stepped_aside_),
      pids_(std::exchange(other.pids_, {})),
      group_(std::exchange(other.group_, -1)),
      output_(std::move(other.output_)) {}

ToolProcesses::~ToolProcesses() {
  if (!pids_.empty()) reap();
}

ReadEnd ToolProcesses::read_output(ToolClock::time_point deadline, std::size_t max_bytes,
                                   const std::function<bool(std::string_view)>& on_chunk) {
  std::size_t total = 0;
  char buffer[65536];
  for (;;) {
    step_aside_when_slow();
    if (ToolClock::now() >= deadline) return ReadEnd::TimedOut;
    pollfd ready{output_.get(), POLLIN, 0};
    const int polled = ::poll(&ready, 1, poll_timeout_ms(wake_by(deadline)));
    if (polled < 0 && errno != EINTR) return ReadEnd::Failed;
    if (polled <= 0) continue;
    const ssize_t n = ::read(output_.get(), buffer, sizeof buffer);
    if (n < 0) {
      if (errno == EINTR || errno == EAGAIN) continue;
      return ReadEnd::Failed;
    }
    if (n == 0) return ReadEnd::Eof;
    total += static_cast<std::size_t>(n);
    if (total > max_bytes) return ReadEnd::TooLarge;
    if (!on_chunk(std::string_view(buffer, static_cast<std::size_t>(n)))) return ReadEnd::Stopped;
  }
}

bool ToolProcesses::wait_exited(ToolClock::time_point deadline) {
  return poll_until(deadline, [this] {
    step_aside_when_slow();
    return std::all_of(pids_.begin(), pids_.end(), has_exited);
  });
}

void ToolProcesses::step_aside_when_slow() {
  if (stepped_aside_ || ToolClock::now() < step_aside_at_) return;
  stepped_aside_ = true;
  general::CallerLanes::step_aside();
}

ToolClock::time_point ToolProcesses::wake_by(ToolClock::time_point deadline) const {
  return stepped_aside_ ? deadline : std::min(deadline, step_aside_at_);
}

void ToolProcesses::end_group() {
  if (group_ <= 1 || pids_.empty()) return;
  output_.reset();  // a member still writing gets SIGPIPE
  ::kill(-group_, SIGTERM);
  wait_exited(ToolClock::now() + kTermGrace);
  ::kill(-group_, SIGKILL);
}

std::vector<std::string> ToolProcesses::reap() {
  if (!wait_exited(ToolClock::now())) end_group();
  else if (group_ > 1 && !pids_.empty()) ::kill(-group_, SIGKILL);  // whatever the stages left behind
  output_.reset();
  std::vector<std::string> outcomes;
  const auto deadline = ToolClock::now() + kReapWait;
  for (const pid_t pid : pids_) outcomes.push_back(reap_one(pid, deadline));
  pids_.clear();
  group_ = -1;
  return outcomes;
}

}  // namespace app::mac::utils

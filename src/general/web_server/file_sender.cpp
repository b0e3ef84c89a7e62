#include "general/web_server/file_sender.hpp"

#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <ctime>

#include "general/send_without_sigpipe.hpp"

#if defined(__linux__)
#include <sys/sendfile.h>
#endif

namespace app::general::web_server {

namespace {

#if defined(__linux__)
// sendfile cannot be told to spare SIGPIPE: while it runs, SIGPIPE is blocked for this thread, and one
// raised by it is taken off again before the mask is restored.
class QuietBrokenPipe {
 public:
  QuietBrokenPipe() {
    sigemptyset(&pipe_);
    sigaddset(&pipe_, SIGPIPE);
    pthread_sigmask(SIG_BLOCK, &pipe_, &previous_);
  }
  ~QuietBrokenPipe() {
    const int saved = errno;
    sigset_t pending;
    sigpending(&pending);
    if (sigismember(&pending, SIGPIPE) == 1 && sigismember(&previous_, SIGPIPE) != 1) {
      const timespec now{0, 0};
      sigtimedwait(&pipe_, nullptr, &now);
    }
    pthread_sigmask(SIG_SETMASK, &previous_, nullptr);
    errno = saved;
  }
  QuietBrokenPipe(const QuietBrokenPipe&) = delete;
  QuietBrokenPipe& operator=(const QuietBrokenPipe&) = delete;

 private:
  sigset_t pipe_{};
  sigset_t previous_{};
};
#endif

// As much as the socket takes in one call. On a non-blocking socket sendfile stops where
// the send buffer is full, so one call never holds up the other connections for long;
// smaller steps would only cost more calls. (Linux moves at most this much per call.)
constexpr std::uint64_t kStep = 0x7ffff000;

}  // namespace

ssize_t send_file_part(int socket, int file, std::uint64_t offset, std::uint64_t count) {
  const auto wanted = static_cast<std::size_t>(std::min(count, kStep));
#if defined(__linux__)
  QuietBrokenPipe quiet;
  off_t from = static_cast<off_t>(offset);
  return ::sendfile(socket, file, &from, wanted);
#else
  static thread_local char buffer[64 * 1024];
  const ssize_t got = ::pread(file, buffer, std::min(wanted, sizeof buffer), static_cast<off_t>(offset));
  if (got <= 0) return got;
  // The bytes read but not taken by the socket are read again on the next step.
  return send_without_sigpipe(socket, buffer, static_cast<std::size_t>(got));
#endif
}

}  // namespace app::general::web_server

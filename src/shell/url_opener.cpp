#include "shell/url_opener.hpp"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fcntl.h>

#include <cerrno>
#include <cstring>
#include <thread>

#include "shell/url_allowlist.hpp"

extern char** environ;

namespace app::shell {
namespace {

// The desktop's own command that opens an address in the default browser.
#if defined(__APPLE__)
constexpr const char* kOpener = "open";
#else
constexpr const char* kOpener = "xdg-open";
#endif

}  // namespace

Result<Unit, std::string> open_url(std::string_view url) {
  auto parsed = parse_web_url(url);
  if (!parsed) return Err{parsed.error()};
  const std::string address = parsed->normalized;
  // A leading "-" cannot occur (the scheme comes first), so the opener never reads an option.
  char* argv[] = {const_cast<char*>(kOpener), const_cast<char*>(address.c_str()), nullptr};
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  pid_t pid = 0;
  const int rc = posix_spawnp(&pid, kOpener, &actions, nullptr, argv, environ);
  posix_spawn_file_actions_destroy(&actions);
  if (rc != 0) return Err{"cannot start " + std::string(kOpener) + ": " + std::strerror(rc)};
  // Reap the opener without holding up the caller.
  std::thread([pid] {
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
  }).detach();
  return Unit{};
}

}  // namespace app::shell

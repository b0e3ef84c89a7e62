/*
 * Reads the descriptor's flags first, so that adding FD_CLOEXEC keeps the others already set.
 */
#include "general/close_on_exec.hpp"

#include <fcntl.h>

#include <cerrno>

namespace app::general {

int set_close_on_exec(int fd) {
  const int flags = ::fcntl(fd, F_GETFD);
  if (flags < 0 || ::fcntl(fd, F_SETFD, flags | FD_CLOEXEC) != 0) return errno;
  return 0;
}

}  // namespace app::general

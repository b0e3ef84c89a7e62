#include "general/send_without_sigpipe.hpp"

#include <sys/socket.h>

namespace app::general {

ssize_t send_without_sigpipe(int socket, const void* bytes, std::size_t size) {
#if defined(__APPLE__)
  // Setting the option again on a socket that has it costs one call and changes nothing.
  const int on = 1;
  if (::setsockopt(socket, SOL_SOCKET, SO_NOSIGPIPE, &on, sizeof on) != 0) return -1;
  return ::send(socket, bytes, size, 0);
#else
  return ::send(socket, bytes, size, MSG_NOSIGNAL);
#endif
}

}  // namespace app::general

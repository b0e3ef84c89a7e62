#pragma once
// Sending on a socket whose peer may have gone. Writing to a closed connection raises
// SIGPIPE, which ends the process by default; every sender goes through this helper so
// that the failure comes back as EPIPE instead. Linux and the BSDs take MSG_NOSIGNAL on
// each send; macOS has no such flag and takes SO_NOSIGPIPE on the socket instead.
#include <sys/types.h>

#include <cstddef>

namespace app::general {

// send(2) of `size` bytes on `socket` that never raises SIGPIPE: the bytes the socket took,
// or -1 with errno set (EPIPE when the peer has gone, EAGAIN on a full non-blocking socket).
ssize_t send_without_sigpipe(int socket, const void* bytes, std::size_t size);

}  // namespace app::general

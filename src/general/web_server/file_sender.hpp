#pragma once
// One step of sending part of a file to a non-blocking socket, straight from the file to
// the socket where the platform allows it (Linux sendfile), else through a small buffer.
#include <sys/types.h>

#include <cstdint>

namespace app::general::web_server {

// Sends at most `count` bytes of `file` from `offset` to `socket`. Returns the number of
// bytes sent; 0 when the file ends before `offset`; -1 with errno set on failure
// (EAGAIN: the socket cannot take more now). A peer that went away gives EPIPE, never
// the SIGPIPE signal.
ssize_t send_file_part(int socket, int file, std::uint64_t offset, std::uint64_t count);

}  // namespace app::general::web_server

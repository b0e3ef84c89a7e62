#pragma once
// The descriptors the station opens stay with the station. A program it starts (a tool, one of
// WebKit's own processes) would otherwise inherit them: a listening socket or a connection held
// by such a child stays open after the station has closed it, and a port stays taken.

namespace app::general {

// Marks `fd` close-on-exec: 0, or the error number.
int set_close_on_exec(int fd);

}  // namespace app::general

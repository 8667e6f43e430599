// Waiting on a non-blocking descriptor.
#pragma once

namespace platform::posix {

// Waits until descriptor fd is ready for events (POLLIN or POLLOUT), or has
// an error or hang-up that the next read or write will report. False when
// poll itself fails for good.
bool wait_for(int fd, short events);

}  // namespace platform::posix

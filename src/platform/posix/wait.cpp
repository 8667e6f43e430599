/*
 * Blocks in poll with no time limit until the one descriptor is ready, starting again after each
 * interrupting signal.
 */
#include "platform/posix/wait.h"

#include <cerrno>

#include <poll.h>

namespace platform::posix {

bool wait_for(int fd, short events) {
    pollfd descriptor{fd, events, 0};
    for (;;) {
        if (::poll(&descriptor, 1, -1) >= 0) {
            return true;
        }
        if (errno != EINTR) {
            return false;
        }
    }
}

}  // namespace platform::posix

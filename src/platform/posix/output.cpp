// Standard output on a POSIX host.
#include <cerrno>

#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/platform.h"
#include "platform/posix/wait.h"

namespace platform {

std::size_t write_some_output(const char* data, std::size_t size) {
    for (;;) {
        const ssize_t count = ::write(STDOUT_FILENO, data, size);
        if (count > 0) {
            return static_cast<std::size_t>(count);
        }
        if (count < 0 && errno == EINTR) {
            continue;
        }
        if (count < 0 && (errno == EAGAIN || errno == EWOULDBLOCK) && posix::wait_for(STDOUT_FILENO, POLLOUT)) {
            continue;
        }
        // A lasting failure: a closed pipe, a full disk, a closed descriptor.
        return 0;
    }
}

bool output_is_device() {
    struct stat status {};
    return ::fstat(STDOUT_FILENO, &status) == 0 && S_ISCHR(status.st_mode);
}

}  // namespace platform

// Standard input on a POSIX host, in blocks of a fixed size. At a terminal a
// block is one typed line.
#include <cerrno>

#include <poll.h>
#include <unistd.h>

#include "platform/platform.h"
#include "platform/posix/block_size.h"
#include "platform/posix/wait.h"

namespace platform {

input_block read_input() {
    static unsigned char buffer[posix::input_block_size];
    for (;;) {
        const ssize_t count = ::read(STDIN_FILENO, buffer, sizeof buffer);
        if (count > 0) {
            return {buffer, buffer + count};
        }
        if (count < 0 && errno == EINTR) {
            continue;
        }
        // A non-blocking standard input has not ended just because nothing
        // has arrived yet.
        if (count < 0 && (errno == EAGAIN || errno == EWOULDBLOCK) && posix::wait_for(STDIN_FILENO, POLLIN)) {
            continue;
        }
        // The end of input, or an error such as a closed descriptor or a
        // directory, which the program treats as the end of input.
        return {};
    }
}

}  // namespace platform

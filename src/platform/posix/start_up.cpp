// The console's start and finish on a POSIX host, run by the C runtime
// around main.
#include <csignal>

#include "console/streams.h"

namespace {

[[gnu::constructor]] void start_console() {
    // A closed pipe, and a file at its size limit (ulimit -f), must end the
    // output, not the program: writes then fail with EPIPE or EFBIG, and the
    // rest of the output is dropped, as on a full disk.
    static_cast<void>(std::signal(SIGPIPE, SIG_IGN));
    static_cast<void>(std::signal(SIGXFSZ, SIG_IGN));
    console::start();
}

[[gnu::destructor]] void finish_console() { console::finish(); }

}  // namespace

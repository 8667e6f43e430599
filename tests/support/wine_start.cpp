// Starts a command under wine, as `luvut_wine_start LOG WINE ARGUMENTS...`,
// with this process's standard descriptors, and ends as it ended.
//
// Now and then, on a busy machine, wine's loader fails before the Windows
// program starts: it cannot map the page of shared user data at 0x7ffe0000
// (STATUS_CONFLICTING_ADDRESSES), says so on standard error and exits with
// status 1. That is wine's own failure, not the program's, and it happens
// before the program has read or written anything, so such a start, and
// only such a start, is tried again, at most starts_at_most times in all,
// and each is reported in LOG. (On a machine loaded with package builds
// beside the tests, two such failures have been seen in a row.) Anything else
// the run says on standard error passes through; wine's other messages are
// turned off (WINEDEBUG is "-all,err+virtual"), so a run of the program
// normally says nothing there at all.
#include <fcntl.h>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <string>

#include "support/process.h"

namespace {

using test_support::write_all;

constexpr const char* loader_failure = "wine: failed to map the shared user data: c0000018";
constexpr int starts_at_most = 3;

// Starts the command with standard error into the pipe's writing end, or
// left as it is where there is no pipe (-1); -1 when it cannot start.
pid_t start(char** command, int error) {
    const pid_t pid = ::fork();
    if (pid != 0) {
        return pid;
    }
    // A test that gives up on the run kills this process; wine goes with it.
    if (::prctl(PR_SET_PDEATHSIG, SIGKILL) != 0 || ::getppid() == 1 || (error >= 0 && ::dup2(error, 2) < 0)) {
        std::_Exit(126);
    }
    ::execv(command[0], command);
    std::_Exit(127);
}

// Whether fd has something to read, or its end, now.
bool poll_now(int fd) {
    pollfd readable{fd, POLLIN, 0};
    return ::poll(&readable, 1, 0) > 0;
}

// Reads once from fd into text; false at its end or on a lasting error.
bool read_some(int fd, std::string& text) {
    char buffer[4096];
    const ssize_t count = ::read(fd, buffer, sizeof buffer);
    if (count > 0) {
        text.append(buffer, static_cast<std::size_t>(count));
        return true;
    }
    return count < 0 && errno == EINTR;
}

// Waits for the process to end, reading into text what it says on the
// descriptor error (the pipe's reading end, or -1 for none) as it comes;
// returns its wait status, or -1 when it cannot be waited for. What wine
// leaves running may hold standard error open for longer than wine runs, so
// the run ends when wine does, with what standard error held then.
int wait_reading(pid_t pid, std::string& text, int error) {
    const int ended = static_cast<int>(::syscall(SYS_pidfd_open, pid, 0));
    if (ended < 0) {
        return -1;
    }
    pollfd ready[2] = {{ended, POLLIN, 0}, {error, POLLIN, 0}};
    for (;;) {
        if (::poll(ready, 2, -1) <= 0) {
            if (errno == EINTR) {
                continue;
            }
            break;
        }
        if (ready[0].revents != 0) {
            while (ready[1].fd >= 0 && poll_now(ready[1].fd) && read_some(ready[1].fd, text)) {
            }
            break;
        }
        if (!read_some(ready[1].fd, text)) {
            ready[1].fd = -1;
        }
    }
    ::close(ended);
    int status = -1;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    return status;
}

// Runs the command, with standard error into a pipe when fd 2 is open (it
// is left closed otherwise); fills error with what it said there and
// returns its wait status, or -1 when it could not be run.
int run(char** command, std::string& error) {
    const bool has_error = ::fcntl(2, F_GETFD) != -1;
    int ends[2] = {-1, -1};
    if (has_error && ::pipe2(ends, O_CLOEXEC) != 0) {
        return -1;
    }
    const pid_t pid = start(command, ends[1]);
    if (has_error) {
        ::close(ends[1]);
    }
    if (pid < 0) {
        return -1;
    }
    error.clear();
    const int status = wait_reading(pid, error, has_error ? ends[0] : -1);
    if (has_error) {
        ::close(ends[0]);
    }
    return status;
}

bool loader_failed(int status, const std::string& error) {
    return WIFEXITED(status) && WEXITSTATUS(status) == 1 && error.find(loader_failure) != std::string::npos;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        write_all(2, "usage: luvut_wine_start LOG WINE [ARGUMENT...]\n");
        return 125;
    }
    char** const command = argv + 2;
    std::string error;
    int status = run(command, error);
    for (int starts = 1; starts < starts_at_most && loader_failed(status, error); ++starts) {
        const int log = ::open(argv[1], O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
        if (log >= 0) {
            write_all(log, "wine's loader failed to start " + std::string(argc > 3 ? argv[3] : command[0]) + " (\"" +
                               loader_failure + "\"); started it once more\n");
            ::close(log);
        }
        status = run(command, error);
    }
    if (!error.empty()) {
        write_all(2, error);
    }
    if (status == -1) {
        return 126;
    }
    if (WIFSIGNALED(status)) {
        static_cast<void>(std::signal(WTERMSIG(status), SIG_DFL));
        ::kill(::getpid(), WTERMSIG(status));
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : 125;
}

// Starts a command under wine, as `luvut_wine_start LOG WINE ARGUMENTS...`,
// with this process's standard descriptors, and ends as it ended.
//
// Now and then, on a busy machine, wine's loader fails before the Windows
// program starts: it cannot map the page of shared user data at 0x7ffe0000
// (STATUS_CONFLICTING_ADDRESSES), says so on standard error and exits with
// status 1. That is wine's own failure, not the program's, and it happens
// before the program has read or written anything, so such a start, and
// only such a start, is tried once more, and reported in LOG. Anything else
// the run says on standard error passes through; wine's other messages are
// turned off (WINEDEBUG is "-all,err+virtual"), so a run of the program
// normally says nothing there at all.
#include <fcntl.h>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

constexpr const char* loader_failure = "wine: failed to map the shared user data: c0000018";

// Runs the command with standard error into a pipe when fd 2 is open (it is
// left closed otherwise); fills error with what it said there and returns
// its wait status, or -1 when it could not be started.
int run(char** command, std::string& error) {
    const bool has_error = ::fcntl(2, F_GETFD) != -1;
    int ends[2] = {-1, -1};
    if (has_error && ::pipe2(ends, O_CLOEXEC) != 0) {
        return -1;
    }
    const pid_t pid = ::fork();
    if (pid < 0) {
        return -1;
    }
    if (pid == 0) {
        // A test that gives up on the run kills this process; wine goes
        // with it.
        if (::prctl(PR_SET_PDEATHSIG, SIGKILL) != 0 || ::getppid() == 1) {
            std::_Exit(126);
        }
        if (has_error && ::dup2(ends[1], 2) < 0) {
            std::_Exit(126);
        }
        ::execv(command[0], command);
        std::_Exit(127);
    }
    // The run has ended when wine has, though processes that wine leaves
    // running may hold standard error open for longer.
    error.clear();
    if (has_error) {
        ::close(ends[1]);
    }
    bool open = has_error;
    bool ended = false;
    int status = 0;
    while (!ended || open) {
        if (!ended) {
            const pid_t done = ::waitpid(pid, &status, open ? WNOHANG : 0);
            if (done == pid) {
                ended = true;
            } else if (done < 0 && errno != EINTR) {
                return -1;
            }
        }
        if (open) {
            pollfd readable{ends[0], POLLIN, 0};
            const int ready = ::poll(&readable, 1, ended ? 0 : 20);
            char buffer[4096];
            const ssize_t count = ready > 0 ? ::read(ends[0], buffer, sizeof buffer) : 0;
            if (count > 0) {
                error.append(buffer, static_cast<std::size_t>(count));
            } else if (ready > 0 ? !(count < 0 && errno == EINTR) : ended) {
                // The end of standard error, or all that it held once wine
                // ended.
                ::close(ends[0]);
                open = false;
            }
        }
    }
    return status;
}

bool loader_failed(int status, const std::string& error) {
    return WIFEXITED(status) && WEXITSTATUS(status) == 1 && error.find(loader_failure) != std::string::npos;
}

void write_all(int fd, const std::string& text) {
    std::size_t done = 0;
    while (done < text.size()) {
        const ssize_t count = ::write(fd, text.data() + done, text.size() - done);
        if (count < 0 && errno == EINTR) {
            continue;
        }
        if (count <= 0) {
            return;
        }
        done += static_cast<std::size_t>(count);
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fputs("usage: luvut_wine_start LOG WINE [ARGUMENT...]\n", stderr);
        return 125;
    }
    char** const command = argv + 2;
    std::string error;
    int status = run(command, error);
    if (loader_failed(status, error)) {
        if (FILE* log = std::fopen(argv[1], "a")) {
            std::fprintf(log, "wine's loader failed to start %s (\"%s\"); started it once more\n",
                         argc > 3 ? argv[3] : command[0], loader_failure);
            std::fclose(log);
        }
        status = run(command, error);
    }
    write_all(2, error);
    if (status == -1) {
        return 126;
    }
    if (WIFSIGNALED(status)) {
        std::signal(WTERMSIG(status), SIG_DFL);
        ::kill(::getpid(), WTERMSIG(status));
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : 125;
}

/*
 * Starts commands as child processes, feeds them input and collects their output and wait status
 * under deadlines. A full run puts the input in a memory file, forks with that file and two pipes
 * as the child's descriptors, closes the parent's copies, reads both pipes to their end and only
 * then reaps the child. Whoever starts a process directly keeps its own descriptors and has to
 * wait for the process. Statuses are waitpid's raw values, with -1 standing for none.
 */
#include "support/process.h"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <stdexcept>
#include <thread>

namespace test_support {

namespace {

// Runs in the child, so a failure leaves through _Exit, which skips the exit handlers and stream
// buffers copied from the parent.
void move_to(int fd, int target) {
    if (fd < 0) {
        ::close(target);
    } else if (::dup2(fd, target) < 0) {
        std::_Exit(126);
    }
}

// The result is never negative, since poll takes a negative timeout as waiting forever.
int milliseconds_left(std::chrono::steady_clock::time_point end) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now());
    return left.count() > 0 ? static_cast<int>(left.count()) : 0;
}

// The command's arguments as execvp takes them; they point into copies.
std::vector<char*> argument_vector(std::vector<std::string>& copies) {
    std::vector<char*> arguments;
    arguments.reserve(copies.size() + 1);
    for (std::string& argument : copies) {
        arguments.push_back(argument.data());
    }
    arguments.push_back(nullptr);
    return arguments;
}

}  // namespace

pid_t start_command(const std::vector<std::string>& command, int input, int output, int error) {
    std::vector<std::string> copies = command;
    const std::vector<char*> arguments = argument_vector(copies);
    const pid_t pid = ::fork();
    if (pid < 0) {
        throw std::runtime_error("fork failed");
    }
    if (pid == 0) {
        // An ignored signal stays ignored across exec, so a parent that ignores SIGPIPE would
        // otherwise pass that on.
        static_cast<void>(std::signal(SIGPIPE, SIG_DFL));
        // Descriptors 0 to 2 are taken in the parent, so the ones handed in
        // are all above them and survive the moves.
        move_to(input, 0);
        move_to(output, 1);
        move_to(error, 2);
        ::close_range(3, ~0U, 0);
        // execvp returns only when it fails; 127 is what shells report for a command not found.
        static_cast<void>(::execvp(arguments[0], arguments.data()));
        std::_Exit(127);
    }
    return pid;
}

pid_t start_program(int input, int output, int error) { return start_command({LUVUT_PROGRAM}, input, output, error); }

pid_t start_at_terminal(const std::vector<std::string>& command, int& terminal) {
    std::vector<std::string> copies = command;
    const std::vector<char*> arguments = argument_vector(copies);
    const pid_t pid = ::forkpty(&terminal, nullptr, nullptr, nullptr);
    if (pid < 0) {
        throw std::runtime_error("forkpty failed");
    }
    if (pid == 0) {
        static_cast<void>(::execvp(arguments[0], arguments.data()));
        std::_Exit(127);
    }
    return pid;
}

int wait_for_exit(pid_t pid, std::chrono::milliseconds timeout) {
    const auto end = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        int status = 0;
        const pid_t done = ::waitpid(pid, &status, WNOHANG);
        if (done == pid) {
            return status;
        }
        // Tested after waitpid, so a process that ended just before the deadline still gives its
        // status. The blocking waitpid after the kill leaves no zombie.
        if (done < 0 || std::chrono::steady_clock::now() >= end) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, &status, 0);
            return -1;
        }
        std::this_thread::sleep_for(1ms);
    }
}

std::string read_until(int fd, const std::string& text, std::chrono::milliseconds timeout) {
    const auto end = std::chrono::steady_clock::now() + timeout;
    std::string got;
    // Only the tail is compared, after each read, so text followed by more bytes in the same read
    // does not match. An empty text never stops the loop, which is what read_to_end relies on.
    while (text.empty() || got.size() < text.size() || got.compare(got.size() - text.size(), text.size(), text) != 0) {
        pollfd descriptor{fd, POLLIN, 0};
        const int ready = ::poll(&descriptor, 1, milliseconds_left(end));
        if (ready < 0 && errno == EINTR) {
            continue;
        }
        if (ready <= 0) {
            break;
        }
        char buffer[4096];
        const ssize_t count = ::read(fd, buffer, sizeof buffer);
        if (count < 0 && (errno == EINTR || errno == EAGAIN)) {
            continue;
        }
        // Zero is the end of a pipe or file; on Linux a terminal whose other side has closed gives
        // an error instead, and both end the reading.
        if (count <= 0) {
            break;
        }
        got.append(buffer, static_cast<std::size_t>(count));
    }
    return got;
}

std::string read_to_end(int fd, std::chrono::milliseconds timeout) { return read_until(fd, "", timeout); }

void write_all(int fd, const std::string& text) {
    std::size_t done = 0;
    while (done < text.size()) {
        const ssize_t count = ::write(fd, text.data() + done, text.size() - done);
        if (count < 0 && errno == EINTR) {
            continue;
        }
        if (count < 0) {
            throw std::runtime_error("write to the program failed");
        }
        // write may take fewer bytes than asked: 3 of 10 leaves done at 3, and the next call
        // offers the other 7.
        done += static_cast<std::size_t>(count);
    }
}

pipe_pair::pipe_pair() {
    int ends[2];
    if (::pipe2(ends, O_CLOEXEC) != 0) {
        throw std::runtime_error("pipe failed");
    }
    read = ends[0];
    write = ends[1];
}

pipe_pair::~pipe_pair() {
    close_read();
    close_write();
}

void pipe_pair::close_read() {
    if (read >= 0) {
        ::close(read);
        // With -1 here a second close, such as the destructor's, does nothing and cannot hit a
        // reused descriptor number.
        read = -1;
    }
}

void pipe_pair::close_write() {
    if (write >= 0) {
        ::close(write);
        write = -1;
    }
}

int file_with(const std::string& contents) {
    const int fd = ::memfd_create("luvut-input", MFD_CLOEXEC);
    if (fd < 0) {
        throw std::runtime_error("memfd_create failed");
    }
    write_all(fd, contents);
    // Writing left the offset at the end, where the child, which shares it, would read nothing.
    static_cast<void>(::lseek(fd, 0, SEEK_SET));
    return fd;
}

run_result run_command(const std::vector<std::string>& command, const std::string& input) {
    const int in = file_with(input);
    pipe_pair out;
    pipe_pair err;
    const pid_t pid = start_command(command, in, out.write, err.write);
    ::close(in);
    // A pipe reaches its end only when every write end is closed; with the parent's still open,
    // read_to_end would wait out its deadline.
    out.close_write();
    err.close_write();
    run_result result;
    result.output = read_to_end(out.read);
    result.error = read_to_end(err.read);
    result.status = wait_for_exit(pid);
    return result;
}

run_result run_program(const std::string& input) { return run_command({LUVUT_PROGRAM}, input); }

bool exited_with_zero(int status) { return status != -1 && WIFEXITED(status) && WEXITSTATUS(status) == 0; }

}  // namespace test_support

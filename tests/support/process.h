// Running the built program as a process, with a deadline on every wait so
// that a hang fails the test instead of blocking it.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <string>
#include <vector>

namespace test_support {

using namespace std::chrono_literals;

inline constexpr std::chrono::milliseconds deadline = 10s;

// Starts the command (a path and its arguments) with these descriptors as
// its standard input, output and error; -1 leaves that descriptor closed.
// SIGPIPE is set back to its default in the child.
pid_t start_command(const std::vector<std::string>& command, int input, int output, int error);

// Starts the program with these descriptors as its standard input, output
// and error; -1 leaves that descriptor closed. SIGPIPE is set back to its
// default in the child, so the program has to guard against it itself.
pid_t start_program(int input, int output, int error);

// Starts the command with a new pseudo-terminal as its standard input,
// output and error; terminal receives the controlling side.
pid_t start_at_terminal(const std::vector<std::string>& command, int& terminal);

// Waits for the process to end and returns its wait status; a process still
// running at the deadline is killed, and -1 returned.
int wait_for_exit(pid_t pid, std::chrono::milliseconds timeout = deadline);

// Reads from fd until what was read ends with text, fd reaches its end, or
// the deadline passes. Returns everything read.
std::string read_until(int fd, const std::string& text, std::chrono::milliseconds timeout = deadline);

// Reads from fd until its end or the deadline.
std::string read_to_end(int fd, std::chrono::milliseconds timeout = deadline);

// Writes all of text to fd.
void write_all(int fd, const std::string& text);

// A pipe whose ends are closed with the object.
struct pipe_pair {
    pipe_pair();
    ~pipe_pair();
    pipe_pair(const pipe_pair&) = delete;
    pipe_pair& operator=(const pipe_pair&) = delete;
    void close_read();
    void close_write();
    int read = -1;
    int write = -1;
};

// A file with the given contents, unlinked already, open for reading.
int file_with(const std::string& contents);

struct run_result {
    std::string output;
    std::string error;
    int status = -1;
};

// Runs the command with input from a file and output into a pipe.
run_result run_command(const std::vector<std::string>& command, const std::string& input);

// Runs the program with input from a file and output into a pipe.
run_result run_program(const std::string& input);

// True when the wait status says the process exited normally with status 0.
bool exited_with_zero(int status);

}  // namespace test_support

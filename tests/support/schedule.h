// The schedule of a run's reads of standard input and writes to standard
// output, as the kernel sees them, traced with strace.
#pragma once

#include <string>
#include <vector>

namespace test_support {

// Runs the command with standard input from a file holding input and
// standard output to output_path, and returns what it did to them in turn:
// "read" for a read (one or more reads in a row count once, since a host may
// read until its block is full), and the bytes of each write. Only calls on
// those two files count, so an emulator's own work does not show.
std::vector<std::string> traced_schedule(const std::vector<std::string>& command, const std::string& input,
                                         const char* output_path);

// The command that runs command under strace with these options, writing
// the trace to trace_path. Signals are not traced, and LeakSanitizer, which
// cannot run under ptrace, is turned off in the sanitizer build.
std::vector<std::string> under_strace(const char* trace_path, const std::vector<std::string>& options,
                                      const std::vector<std::string>& command);

// True when strace can be run.
bool strace_is_installed();

}  // namespace test_support

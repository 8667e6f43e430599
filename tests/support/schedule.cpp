/*
 * Wraps a command in strace and boils the resulting trace down to a list of reads and written
 * texts. The input and the trace live in scratch files, and the trace is parsed only after the
 * traced run has ended. A run that fails gives a single explanatory entry in place of a schedule.
 */
#include "support/schedule.h"

#include <fcntl.h>
#include <unistd.h>

#include <fstream>

#include "support/files.h"
#include "support/process.h"

namespace test_support {

std::vector<std::string> under_strace(const char* trace_path, const std::vector<std::string>& options,
                                      const std::vector<std::string>& command) {
    std::vector<std::string> traced = {"strace", "-qq",         "-o", trace_path,
                                       "-e",     "signal=none", "-E", "ASAN_OPTIONS=detect_leaks=0"};
    // The options must come before the command, since strace takes the first word that is not an
    // option as the program to run.
    traced.insert(traced.end(), options.begin(), options.end());
    traced.insert(traced.end(), command.begin(), command.end());
    return traced;
}

std::vector<std::string> traced_schedule(const std::vector<std::string>& command, const std::string& input,
                                         const char* output_path) {
    const scratch_file input_file(input);
    const scratch_file trace;
    const std::vector<std::string> traced = under_strace(
        trace.path(), {"-f", "-e", "trace=read,write", "-P", input_file.path(), "-P", output_path}, command);
    const int in = ::open(input_file.path(), O_RDONLY | O_CLOEXEC);
    // Without O_CREAT the output file must exist already; what it held is emptied.
    const int out = ::open(output_path, O_WRONLY | O_TRUNC | O_CLOEXEC);
    const bool exited = exited_with_zero(wait_for_exit(start_command(traced, in, out, -1), std::chrono::seconds(30)));
    ::close(in);
    ::close(out);
    std::vector<std::string> calls;
    if (!exited) {
        calls.emplace_back("the traced run did not exit with status 0");
        return calls;
    }
    std::ifstream lines(trace.path());
    for (std::string line; std::getline(lines, line);) {
        // With -f each line starts with the process's number.
        const std::string call = line.substr(line.find_first_not_of("0123456789 "));
        if (call.rfind("read(", 0) == 0) {
            if (calls.empty() || calls.back() != "read") {
                calls.emplace_back("read");
            }
        } else if (call.rfind("write(", 0) == 0) {
            // For write(1, "Anna 1. luku >", 14) the text starts at 10 and the closing quote is at
            // 24, so 14 characters are kept, escaped as strace prints them.
            const std::size_t text = call.find('"') + 1;
            calls.push_back(call.substr(text, call.find("\", ") - text));
        }
    }
    return calls;
}

bool strace_is_installed() { return exited_with_zero(wait_for_exit(start_command({"strace", "-V"}, -1, -1, -1))); }

}  // namespace test_support

#include "support/schedule.h"

#include <fcntl.h>
#include <unistd.h>

#include <fstream>

#include "support/process.h"

namespace test_support {

namespace {

// A file that is unlinked when the object goes.
struct scratch_file {
    explicit scratch_file(const std::string& contents) {
        const int fd = ::mkstemp(path);
        write_all(fd, contents);
        ::close(fd);
    }
    ~scratch_file() { ::unlink(path); }
    scratch_file(const scratch_file&) = delete;
    scratch_file& operator=(const scratch_file&) = delete;
    char path[32] = "/tmp/luvut-scratch-XXXXXX";
};

}  // namespace

std::vector<std::string> traced_schedule(const std::vector<std::string>& command, const std::string& input,
                                         const char* output_path) {
    const scratch_file input_file(input);
    const scratch_file trace("");
    std::vector<std::string> traced = {"strace", "-f", "-qq", "-e", "trace=read,write", "-e", "signal=none",
                                       // LeakSanitizer cannot run under ptrace; the sanitizer build of the
                                       // program would otherwise fail at exit.
                                       "-E", "ASAN_OPTIONS=detect_leaks=0", "-P", input_file.path, "-P", output_path,
                                       "-o", trace.path};
    traced.insert(traced.end(), command.begin(), command.end());
    const int in = ::open(input_file.path, O_RDONLY | O_CLOEXEC);
    const int out = ::open(output_path, O_WRONLY | O_TRUNC | O_CLOEXEC);
    const bool exited = exited_with_zero(wait_for_exit(start_command(traced, in, out, -1), std::chrono::seconds(30)));
    ::close(in);
    ::close(out);
    std::vector<std::string> calls;
    if (!exited) {
        calls.emplace_back("the traced run did not exit with status 0");
        return calls;
    }
    std::ifstream lines(trace.path);
    for (std::string line; std::getline(lines, line);) {
        // With -f each line starts with the process's number.
        const std::string call = line.substr(line.find_first_not_of("0123456789 "));
        if (call.rfind("read(", 0) == 0) {
            if (calls.empty() || calls.back() != "read") {
                calls.emplace_back("read");
            }
        } else if (call.rfind("write(", 0) == 0) {
            const std::size_t text = call.find('"') + 1;
            calls.push_back(call.substr(text, call.find("\", ") - text));
        }
    }
    return calls;
}

bool strace_is_installed() { return exited_with_zero(wait_for_exit(start_command({"strace", "-V"}, -1, -1, -1))); }

}  // namespace test_support

// Faults put into the real system calls of a run of the built program with
// strace's fault injection: the calls fail, or do less, in ways that no
// arranged descriptor can make them. Each case is held to the exact bytes
// that reach standard output, exit status 0 and nothing on standard error.
#include <gtest/gtest.h>
#include <sys/syscall.h>

#include <algorithm>
#include <fstream>

#include "double/reference.h"
#include "support/files.h"
#include "support/process.h"
#include "support/schedule.h"

namespace {

using namespace test_support;

// The nth call (counting from 1) of a system call that the program makes on
// standard input or output, answered as strace's inject action says.
struct fault {
    const char* call;
    int nth;
    const char* action;
};

struct fault_case {
    const char* what;
    std::vector<fault> faults;
    // What must reach standard output for the input "7 2 5\n".
    std::string output;
    // How many writes to standard output the program may try, or -1 for any.
    int writes = -1;
};

// The system call that the C library's poll() makes: poll, where the
// kernel has it, and ppoll where it has only that (arm64, riscv64 and
// loong64), as glibc and musl both choose.
#ifdef SYS_poll
constexpr const char* wait_call = "poll";
#else
constexpr const char* wait_call = "ppoll";
#endif

// The start of a traced line for a call of the program's own: a read of
// standard input, a write to standard output, or a wait (which nothing else
// in the process makes).
std::string own_call(const std::string& call) {
    if (call == "read") {
        return "read(0,";
    }
    if (call == "write") {
        return "write(1,";
    }
    return call + "(";
}

struct traced_run {
    run_result result;
    std::vector<std::string> lines;
};

// Runs the program under strace, with input from a file and output into a
// pipe, injecting the given strace arguments.
traced_run run_traced(const std::vector<std::string>& injections) {
    const scratch_file trace;
    std::vector<std::string> options = {"-e", std::string("trace=read,write,") + wait_call};
    options.insert(options.end(), injections.begin(), injections.end());
    traced_run run;
    run.result = run_command(under_strace(trace.path(), options, {LUVUT_PROGRAM}), "7 2 5\n");
    std::ifstream lines(trace.path());
    for (std::string line; std::getline(lines, line);) {
        run.lines.push_back(line);
    }
    return run;
}

// strace counts every call of a kind, so the calls that a runtime makes
// before the program's own (the sanitizers read files at start-up) are
// counted in, from a run without faults.
int calls_before_own(const std::vector<std::string>& lines, const std::string& call) {
    const std::string own = own_call(call);
    int before = 0;
    for (const std::string& line : lines) {
        if (line.rfind(own, 0) == 0) {
            return before;
        }
        before += line.rfind(call + "(", 0) == 0 ? 1 : 0;
    }
    return 0;
}

TEST(injected_faults, are_survived_with_nothing_lost_that_could_be_delivered) {
    if (!strace_is_installed()) {
        GTEST_SKIP() << "strace is not installed";
    }
    const std::string whole = program_output("2 5 7");
    const fault_case cases[] = {
        {"EINTR on the first read is retried", {{"read", 1, "error=EINTR"}}, whole},
        {"EINTR on the first write is retried", {{"write", 1, "error=EINTR"}}, whole},
        {"EAGAIN on a read is waited out, and EINTR on that wait is retried",
         {{"read", 1, "error=EAGAIN"}, {wait_call, 1, "error=EINTR"}},
         whole},
        {"EAGAIN on a write is waited out", {{"write", 1, "error=EAGAIN"}}, whole},
        // retval=3 reports 3 bytes written and performs nothing.
        {"a short write is continued from where it stopped", {{"write", 1, "retval=3"}}, whole.substr(3)},
        {"EIO on the first read is the end of input", {{"read", 1, "error=EIO"}}, program_output("0 0 0")},
        {"ENOSPC on the second write drops it and all later output, and no write is tried after it",
         {{"write", 2, "error=ENOSPC"}},
         "Anna 1. luku >",
         2},
    };
    const traced_run plain = run_traced({});
    ASSERT_EQ(plain.result.output, whole);
    for (const fault_case& c : cases) {
        std::vector<std::string> injections;
        for (const fault& f : c.faults) {
            const int when = calls_before_own(plain.lines, f.call) + f.nth;
            injections.insert(injections.end(), {"-e", std::string("inject=") + f.call + ":" + f.action +
                                                           ":when=" + std::to_string(when)});
        }
        const traced_run run = run_traced(injections);
        EXPECT_EQ(run.result.output, c.output) << c.what;
        EXPECT_EQ(run.result.error, "") << c.what;
        EXPECT_TRUE(exited_with_zero(run.result.status)) << c.what;
        const auto injected = std::count_if(run.lines.begin(), run.lines.end(), [](const std::string& line) {
            return line.find("(INJECTED)") != std::string::npos;
        });
        EXPECT_EQ(injected, static_cast<long>(c.faults.size())) << c.what << ": not every fault was injected";
        if (c.writes >= 0) {
            const auto writes = std::count_if(run.lines.begin(), run.lines.end(),
                                              [](const std::string& line) { return line.rfind("write(1,", 0) == 0; });
            EXPECT_EQ(writes, c.writes) << c.what;
        }
    }
}

}  // namespace

// The built program as a process, on every host that runs here as one
// (Linux itself, Linux on the other processors under qemu, Windows under
// wine): the shared case table, the moments at which output arrives through
// pipes, a terminal and a traced run, and the faults it must survive with
// exit status 0 and nothing on standard error.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <thread>

#include "double/reference.h"
#include "required_host.h"
#include "support/case_table.h"
#include "support/conversation.h"
#include "support/files.h"
#include "support/hosts.h"
#include "support/process.h"
#include "support/schedule.h"

namespace test_support {

// Names the host in GoogleTest's messages.
void PrintTo(const host& tested, std::ostream* out) { *out << tested.name; }

}  // namespace test_support

namespace {

using namespace test_support;

class program_on : public testing::TestWithParam<host> {
protected:
    void SetUp() override { require_host(GetParam().prepare()); }

    [[nodiscard]] static pid_t start(int input, int output, int error) {
        return start_command(GetParam().command, input, output, error);
    }
};

std::string host_name(const testing::TestParamInfo<host>& tested) { return tested.param.name; }

// Every host that runs the program as a process of this machine.
std::vector<host> process_hosts() {
    std::vector<host> hosts = linux_hosts();
    hosts.push_back(windows_host());
    return hosts;
}

INSTANTIATE_TEST_SUITE_P(hosts, program_on, testing::ValuesIn(process_hosts()), host_name);

TEST_P(program_on, runs_every_case_of_the_table) {
    for (const end_to_end_case& c : load_end_to_end_cases(LUVUT_CASES)) {
        const run_result result = run_command(GetParam().command, c.input);
        EXPECT_EQ(result.output, c.output) << "line " << c.line << ": " << escaped(c.input);
        EXPECT_EQ(result.error, "") << "line " << c.line;
        EXPECT_TRUE(exited_with_zero(result.status)) << "line " << c.line << ": wait status " << result.status;
    }
}

// Through pipes, each prompt reaches the reader before the program waits
// for the number it asks for.
TEST_P(program_on, each_prompt_arrives_before_its_input_is_written) {
    pipe_pair in;
    pipe_pair out;
    const pid_t pid = start(in.read, out.write, -1);
    in.close_read();
    out.close_write();
    EXPECT_EQ(read_until(out.read, "Anna 1. luku >"), "Anna 1. luku >");
    write_all(in.write, "7\n");
    EXPECT_EQ(read_until(out.read, "Anna 2. luku >"), "Anna 2. luku >");
    write_all(in.write, "2\n");
    EXPECT_EQ(read_until(out.read, "Anna 3. luku >"), "Anna 3. luku >");
    write_all(in.write, "5\n");
    in.close_write();
    EXPECT_EQ(read_to_end(out.read), "Luvut: 2 5 7");
    EXPECT_TRUE(exited_with_zero(wait_for_exit(pid)));
}

// The faults: the program keeps exit status 0 and silence, and delivers
// what can be delivered.

// Output that can never be delivered.
TEST_P(program_on, survives_undeliverable_output) {
    pipe_pair unread;
    unread.close_read();
    const int full = ::open("/dev/full", O_WRONLY | O_CLOEXEC);
    ASSERT_GE(full, 0);
    const struct {
        const char* what;
        int fd;
    } outputs[] = {
        {"a full device", full},
        {"a pipe with no reader, which must not kill the program", unread.write},
        {"a closed descriptor", -1},
    };
    for (const auto& output : outputs) {
        const int in = file_with("1 2 3\n");
        pipe_pair err;
        const pid_t pid = start(in, output.fd, err.write);
        ::close(in);
        err.close_write();
        EXPECT_EQ(read_to_end(err.read), "") << output.what;
        EXPECT_TRUE(exited_with_zero(wait_for_exit(pid))) << output.what;
    }
    ::close(full);
}

// Input that cannot be read is the end of input: every read fails and the
// whole output still arrives.
TEST_P(program_on, reads_input_that_cannot_be_read_as_its_end) {
    const int directory = ::open("/", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    ASSERT_GE(directory, 0);
    for (const int input : {directory, -1}) {
        pipe_pair out;
        pipe_pair err;
        const pid_t pid = start(input, out.write, err.write);
        out.close_write();
        err.close_write();
        EXPECT_EQ(read_to_end(out.read), program_output("0 0 0")) << "input " << input;
        EXPECT_EQ(read_to_end(err.read), "");
        EXPECT_TRUE(exited_with_zero(wait_for_exit(pid)));
    }
    ::close(directory);
}

// The schedule of reads and writes as the kernel sees it: one write per
// insertion on a device, and otherwise one write before each read and one at
// the end.
using calls = std::vector<std::string>;

TEST_P(program_on, writes_every_insertion_at_once_to_a_device) {
    if (!strace_is_installed()) {
        GTEST_SKIP() << "strace is not installed";
    }
    EXPECT_EQ(
        traced_schedule(GetParam().command, "7\n2\n5\n", "/dev/null"),
        (calls{"Anna 1. luku >", "read", "Anna 2. luku >", "Anna 3. luku >", "Luvut: ", "2", " ", "5", " ", "7"}));
}

TEST_P(program_on, writes_to_a_file_before_each_read_and_at_the_end) {
    if (!strace_is_installed()) {
        GTEST_SKIP() << "strace is not installed";
    }
    const scratch_file output;
    const char* const path = output.path();
    const std::vector<std::string>& command = GetParam().command;
    EXPECT_EQ(traced_schedule(command, "7\n2\n5\n", path),
              (calls{"Anna 1. luku >", "read", "Anna 2. luku >", "Anna 3. luku >", "Luvut: 2 5 7"}));
    EXPECT_EQ(traced_schedule(command, "7\n", path),
              (calls{"Anna 1. luku >", "read", "Anna 2. luku >", "read", "Anna 3. luku >Luvut: 0 0 7"}))
        << "once reading has failed nothing is written out before a read";
    EXPECT_EQ(traced_schedule(command, "7\n\0322\n5\n", path),  // \032 is Ctrl-Z
              (calls{"Anna 1. luku >", "read", "Anna 2. luku >", "Anna 3. luku >Luvut: 0 0 7"}))
        << "nothing is read after a Ctrl-Z";
}

// What only Linux shows, on each processor: its terminal, and non-blocking
// descriptors. (wine's console has tests of its own.)

class linux_program_on : public program_on {};

INSTANTIATE_TEST_SUITE_P(processors, linux_program_on, testing::ValuesIn(linux_hosts()), host_name);

// Conversations at a terminal. The terminal echoes what is typed, with line
// ends as CR LF.
TEST_P(linux_program_on, at_a_terminal) {
    const terminal_conversation conversations[] = {
        {"the first prompt shows before anything is typed, and three numbers on one line bring the other prompts "
         "back to back",
         {{"Anna 1. luku >", "5 3 9\n"}},
         "5 3 9\r\nAnna 2. luku >Anna 3. luku >Luvut: 3 5 9"},
        {"each prompt shows before its number is typed",
         {{"Anna 1. luku >", "7\n"}, {"7\r\nAnna 2. luku >", "2\n"}, {"2\r\nAnna 3. luku >", "5\n"}},
         "5\r\nLuvut: 2 5 7"},
        {"the terminal's end of input (Ctrl-D) ends the reads",
         {{"Anna 1. luku >", "4\n"}, {"4\r\nAnna 2. luku >", "\x04"}},
         "Anna 3. luku >Luvut: 0 0 4"},
    };
    for (const terminal_conversation& conversation : conversations) {
        int terminal = -1;
        const pid_t pid = start_at_terminal(GetParam().command, terminal);
        for (const terminal_step& step : conversation.steps) {
            EXPECT_EQ(read_until(terminal, step.shows), step.shows) << conversation.what;
            write_all(terminal, step.typed);
        }
        EXPECT_EQ(read_to_end(terminal), conversation.ending) << conversation.what;
        EXPECT_TRUE(exited_with_zero(wait_for_exit(pid))) << conversation.what;
        ::close(terminal);
    }
}

// A file at its size limit (ulimit -f) takes what fits, and the rest of
// the output is dropped, as on a full disk: the limit's signal does not end
// the program, which exits 0 and says nothing.
TEST_P(linux_program_on, stops_writing_at_a_file_size_limit) {
    const std::string whole = program_output("2 5 7");
    for (const std::size_t limit : {std::size_t{0}, std::size_t{20}, whole.size() - 1}) {
        const scratch_file output;
        const int out = ::open(output.path(), O_WRONLY | O_TRUNC | O_CLOEXEC);
        ASSERT_GE(out, 0);
        std::vector<std::string> command{"prlimit", "--fsize=" + std::to_string(limit), "--"};
        command.insert(command.end(), GetParam().command.begin(), GetParam().command.end());
        const int in = file_with("7 2 5\n");
        pipe_pair err;
        const pid_t pid = start_command(command, in, out, err.write);
        ::close(in);
        ::close(out);
        err.close_write();
        EXPECT_EQ(read_to_end(err.read), "") << limit << " bytes";
        EXPECT_TRUE(exited_with_zero(wait_for_exit(pid))) << limit << " bytes";
        EXPECT_EQ(file_contents(output.path()), whole.substr(0, limit)) << limit << " bytes";
    }
}

// A non-blocking input with nothing in it yet has not ended.
TEST_P(linux_program_on, waits_for_non_blocking_input) {
    pipe_pair in;
    pipe_pair out;
    ASSERT_EQ(::fcntl(in.read, F_SETFL, O_NONBLOCK), 0);
    const pid_t pid = start(in.read, out.write, -1);
    in.close_read();
    out.close_write();
    EXPECT_EQ(read_until(out.read, "Anna 1. luku >"), "Anna 1. luku >");
    std::this_thread::sleep_for(100ms);
    write_all(in.write, "7 2 5\n");
    in.close_write();
    EXPECT_EQ(read_to_end(out.read), "Anna 2. luku >Anna 3. luku >Luvut: 2 5 7");
    EXPECT_TRUE(exited_with_zero(wait_for_exit(pid)));
}

// A non-blocking output that is full is waited out, and nothing is lost.
TEST_P(linux_program_on, waits_out_a_full_non_blocking_output) {
    pipe_pair out;
    ASSERT_EQ(::fcntl(out.write, F_SETFL, O_NONBLOCK), 0);
    const std::string filler(4096, 'f');
    std::size_t filled = 0;
    for (ssize_t count = 0; count >= 0; filled += static_cast<std::size_t>(count > 0 ? count : 0)) {
        count = ::write(out.write, filler.data(), filler.size());
    }
    const int in = file_with("7 2 5\n");
    const pid_t pid = start(in, out.write, -1);
    ::close(in);
    out.close_write();
    std::this_thread::sleep_for(100ms);
    const std::string got = read_to_end(out.read);
    ASSERT_GE(got.size(), filled);
    EXPECT_EQ(got.substr(filled), program_output("2 5 7"));
    EXPECT_TRUE(exited_with_zero(wait_for_exit(pid)));
}

}  // namespace

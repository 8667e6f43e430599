// luvut.exe started without standard handles, as a service or a scheduled
// task may start it: it still runs to the end with exit status 0, shows
// nothing and waits on nothing. A helper of the tests' own,
// start_without_handles.exe, starts it that way under wine.
#include <gtest/gtest.h>

#include <filesystem>

#include "required_host.h"
#include "support/hosts.h"
#include "support/process.h"
#include "support/wine.h"

namespace {

using namespace test_support;

class windows_start : public testing::Test {
protected:
    void SetUp() override { require_host(windows_host().prepare()); }
};

TEST_F(windows_start, without_standard_handles_runs_to_the_end) {
    const std::string starter =
        std::filesystem::path(LUVUT_WINDOWS_PROGRAM).replace_filename("start_without_handles.exe");
    ASSERT_TRUE(std::filesystem::exists(starter)) << starter << " is missing: build it with make windows";
    for (const char* how : {"null", "invalid", "detached"}) {
        std::vector<std::string> command = under_wine(starter);
        command.emplace_back(how);
        command.push_back(windows_path(LUVUT_WINDOWS_PROGRAM));
        const run_result result = run_command(command, "7 2 5\n");
        // 100 and up is the helper's own: luvut did not start or did not end.
        EXPECT_TRUE(exited_with_zero(result.status)) << how << ": wait status " << result.status;
        EXPECT_EQ(result.output, "") << how << ": output without a handle went somewhere";
        EXPECT_EQ(result.error, "") << how;
    }
}

}  // namespace

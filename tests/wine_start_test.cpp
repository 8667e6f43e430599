// luvut_wine_start, through which every run of the tests under wine goes,
// tries a start again only where wine's own loader failed before the
// program started, and at most three times in all: a launcher that tried
// any failure again would let a program that fails now and then pass. A
// wine of the test's own follows a plan, one outcome a start.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <filesystem>
#include <fstream>

#include "support/files.h"
#include "support/process.h"

namespace {

using namespace test_support;

// Each outcome a line: "loader" fails as wine's loader does (its message
// on standard error, exit status 1); "loader-2" gives that message with
// status 2; "one" exits 1 with no message; "ok" writes the program's
// output and exits 0; anything else exits 99.
constexpr const char* fake_wine = R"(#!/bin/sh
here=$(dirname "$0")
starts=$(($(cat "$here/starts") + 1))
echo "$starts" >"$here/starts"
case $(sed -n "${starts}p" "$here/plan") in
loader) echo "wine: failed to map the shared user data: c0000018" >&2; exit 1 ;;
loader-2) echo "wine: failed to map the shared user data: c0000018" >&2; exit 2 ;;
one) exit 1 ;;
ok) printf 'Luvut: 2 5 7'; exit 0 ;;
esac
exit 99
)";

struct launch_case {
    const char* what;
    const char* plan;
    int status;
    int starts;
    const char* output;
    // Whether the last start's message of the loader passes on.
    bool says_loader_failed;
};

void PrintTo(const launch_case& c, std::ostream* os) { *os << c.what; }

class wine_start : public testing::TestWithParam<launch_case> {};

TEST_P(wine_start, tries_again_only_where_wines_loader_failed) {
    const launch_case& c = GetParam();
    const scratch_folder folder;
    const std::filesystem::path wine = folder.path() / "wine";
    std::ofstream(wine) << fake_wine;
    std::filesystem::permissions(wine, std::filesystem::perms::owner_all);
    std::ofstream(folder.path() / "starts") << "0\n";
    std::ofstream(folder.path() / "plan") << c.plan;
    const std::filesystem::path log = folder.path() / "retries.log";

    const run_result run = run_command({LUVUT_WINE_START, log.string(), wine.string(), "luvut.exe"}, "");
    ASSERT_TRUE(WIFEXITED(run.status)) << c.what;
    EXPECT_EQ(WEXITSTATUS(run.status), c.status) << c.what;
    EXPECT_EQ(std::stoi(file_contents(folder.path() / "starts")), c.starts) << c.what;
    EXPECT_EQ(run.output, c.output) << c.what;
    EXPECT_EQ(run.error.find("failed to map the shared user data") != std::string::npos, c.says_loader_failed)
        << c.what << ": " << run.error;
    // Each start tried again is reported, a line each.
    const std::string retries = file_contents(log);
    EXPECT_EQ(std::count(retries.begin(), retries.end(), '\n'), c.starts - 1) << c.what << ": " << retries;
}

INSTANTIATE_TEST_SUITE_P(
    plans, wine_start,
    testing::Values(launch_case{"a start that runs", "ok\n", 0, 1, "Luvut: 2 5 7", false},
                    launch_case{"the loader failed once", "loader\nok\n", 0, 2, "Luvut: 2 5 7", false},
                    launch_case{"the loader failed twice", "loader\nloader\nok\n", 0, 3, "Luvut: 2 5 7", false},
                    launch_case{"the loader failed at every start", "loader\nloader\nloader\nok\n", 1, 3, "", true},
                    launch_case{"status 1 without the loader's words", "one\nok\n", 1, 1, "", false},
                    launch_case{"the loader's words with another status", "loader-2\nok\n", 2, 1, "", true},
                    launch_case{"another failure, then a run", "other\nok\n", 99, 1, "", false}));

}  // namespace

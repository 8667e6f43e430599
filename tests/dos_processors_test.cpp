// LUVUT.COM on each processor that a PC running DOS may have: on the 8086,
// the 80186 and the 80286, in DOSBox-X (the one emulator here that has
// them), it must refuse to run, saying so at the console and leaving an
// ERRORLEVEL above 0, and the machine must go on; on the 386, the 486 and
// the Pentium, in the page's own engine, it must hold to the shared
// end-to-end table byte for byte and to the typical run at the console.
#include <gtest/gtest.h>

#include "dos_cases.h"
#include "required_host.h"
#include "support/case_table.h"
#include "support/dosbox_x.h"
#include "support/page_engine.h"

namespace {

using namespace test_support;

class older_than_386 : public testing::TestWithParam<const char*> {
protected:
    void SetUp() override { require_host(dosbox_x_why_not()); }
};

class the_386_or_later : public testing::TestWithParam<const char*> {
protected:
    void SetUp() override { require_host(page_engine_why_not()); }
};

TEST_P(older_than_386, refuses_to_run_and_says_why) {
    // Standard input is the console: a program that read it would wait for
    // keys that never come, and the session would not end.
    dos_drive drive;
    const dosbox_x_result run =
        run_in_dosbox_x(drive, GetParam(),
                        {"CLS", "ECHO @@STDOUT luvut>NUL", "LUVUT.COM > NUL", "IF ERRORLEVEL 1 ECHO @@MARK refused>NUL",
                         "ECHO @@SCREEN>NUL", "PAUSE>NUL"});
    ASSERT_TRUE(run.ended) << "the machine did not go on: " << run.failure;
    EXPECT_EQ(run.marks, std::vector<std::string>{"refused"}) << "ERRORLEVEL must be above 0";
    EXPECT_EQ(run.screens, std::vector<std::string>{"LUVUT tarvitsee 386-suorittimen."});
    EXPECT_EQ(run.outputs, (std::map<std::string, std::string>{{"luvut", ""}})) << "nothing goes to standard output";
}

TEST_P(the_386_or_later, runs_every_case_of_the_table) {
    dos_drive drive;
    const std::vector<end_to_end_case> cases = load_end_to_end_cases(LUVUT_CASES);
    const page_engine_result run = run_in_page_engine(drive, GetParam(), batch_of_cases(drive, cases));
    ASSERT_TRUE(run.ended) << run.failure;
    expect_cases_answered(drive, cases);
}

TEST_P(the_386_or_later, holds_the_typical_run_at_the_console) {
    dos_drive drive;
    const page_engine_result run = run_in_page_engine(
        drive, GetParam(), {"CLS", "LUVUT.COM", dos_drive::mark_if_errorlevel_zero("ZERO.TXT") + " > NUL"},
        {"Anna 1. luku >", "7\r2\r5\r"});
    ASSERT_TRUE(run.ended) << run.failure;
    EXPECT_EQ(run.screen, "Anna 1. luku >7\nAnna 2. luku >2\nAnna 3. luku >5\nLuvut: 2 5 7");
    EXPECT_TRUE(drive.has("ZERO.TXT")) << "ERRORLEVEL must be 0";
}

INSTANTIATE_TEST_SUITE_P(dosbox_x, older_than_386, testing::Values("8086", "80186", "286"));
// DOSBox's names of its processors: each has the instructions and the
// flags of its kind.
INSTANTIATE_TEST_SUITE_P(page_engine, the_386_or_later, testing::Values("386_slow", "486_slow", "pentium_slow"));

}  // namespace

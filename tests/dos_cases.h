// The shared end-to-end cases as one batch file, for the tests that hold
// LUVUT.COM to them in each DOS emulator: each case's input is a file of
// its own on C:, the program's output goes to another, and the batch file
// records each ERRORLEVEL of 0 by copying the marker file, since the
// emulator's exit status says nothing of the program.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/case_table.h"
#include "support/dosbox.h"

namespace test_support {

// Writes each case's input to the drive (I0000.TXT, I0001.TXT, ...) and
// returns the batch lines that run LUVUT.COM on it, its output to O0000.TXT
// and so on, and mark Z0000.TXT and so on where it left an ERRORLEVEL of 0.
// (COPY's word that it copied goes to NUL, off the screen.)
inline std::vector<std::string> batch_of_cases(const dos_drive& drive, const std::vector<end_to_end_case>& cases) {
    std::vector<std::string> batch;
    for (std::size_t i = 0; i < cases.size(); ++i) {
        drive.write(dos_name("I", i), cases[i].input);
        batch.insert(batch.end(), {"LUVUT.COM < " + dos_name("I", i) + " > " + dos_name("O", i),
                                   dos_drive::mark_if_errorlevel_zero(dos_name("Z", i)) + " > NUL"});
    }
    return batch;
}

// Expects each case's output, and its ERRORLEVEL of 0, once the batch has
// run; where one fails, the drive is kept for a look.
inline void expect_cases_answered(dos_drive& drive, const std::vector<end_to_end_case>& cases) {
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const end_to_end_case& c = cases[i];
        EXPECT_EQ(drive.read(dos_name("O", i)), c.output) << "line " << c.line << ": " << escaped(c.input);
        EXPECT_TRUE(drive.has(dos_name("Z", i))) << "line " << c.line << ": ERRORLEVEL was not 0";
    }
    if (testing::Test::HasFailure()) {
        drive.keep();
    }
}

}  // namespace test_support

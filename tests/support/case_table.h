// The shared table of end-to-end cases in tests/cases/end_to_end.txt.
#pragma once

#include <string>
#include <vector>

#include "double/escaped.h"

namespace test_support {

struct end_to_end_case {
    // The line of the table, for messages.
    int line = 0;
    std::string input;
    // The whole of standard output: the three prompts, "Luvut: " and the
    // three numbers.
    std::string output;
};

std::vector<end_to_end_case> load_end_to_end_cases(const std::string& path);

}  // namespace test_support

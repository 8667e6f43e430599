// A reference model of the program, written from its rules rather than from
// its code: text mode by hand, then C white space and the C library's
// strtoll, whose syntax agrees with the reader's except where noted. The
// tests and the fuzz targets hold the real reader and program to it.
#pragma once

#include <string>

#include "double/read_number.h"

namespace test_support {

// What reading one number from raw input must give; rest is what the next
// read would see.
read_result reference_read(const std::string& raw);

// The whole of what the program writes when the result line carries these
// numbers ("1 2 3"): the three prompts, the label and the numbers.
std::string program_output(const std::string& numbers);

// The whole of what the program must write for this input.
std::string reference_program(const std::string& input);

}  // namespace test_support

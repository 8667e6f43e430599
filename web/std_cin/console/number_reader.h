// main.cpp as a student builds it today, with the standard library's
// streams in place of luvut's own: std::cin >> a short reads as C++11 and
// later do (decimal only; a failed read stores 0, a number past the range
// the largest or smallest). The page says what this build answers for its
// example inputs, beside the answers of the program's own console::cin.
#pragma once

#include <iostream>

namespace console {

using std::cin;
using std::cout;

}  // namespace console

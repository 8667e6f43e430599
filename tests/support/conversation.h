// A conversation with the program at a terminal or a console: what must show
// before anything more is typed, then what is typed, in turn, and what shows
// after the last of it.
#pragma once

#include <string>
#include <vector>

namespace test_support {

struct terminal_step {
    std::string shows;
    std::string typed;
};

struct terminal_conversation {
    const char* what;
    std::vector<terminal_step> steps;
    std::string ending;
};

}  // namespace test_support

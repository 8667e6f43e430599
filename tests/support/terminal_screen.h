// What a terminal shows after a stream of output, for programs (such as
// wine's console) that draw with escape sequences rather than plain text.
#pragma once

#include <string>
#include <vector>

namespace test_support {

// A screen of unbounded size. It understands the few controls that wine's
// console sends: carriage return, line feed, backspace, and the CSI
// sequences that move the cursor (A B C D H) and erase a line (K); other CSI and
// OSC sequences (the cursor's visibility, the window title) change nothing
// that a person would read.
class terminal_screen {
public:
    void feed(const std::string& bytes);

    // The screen's lines with the blanks at their ends removed, joined with
    // line feeds, without the empty lines at the bottom.
    [[nodiscard]] std::string text() const;

private:
    void put(char c);
    void control_sequence(char final, const std::string& parameters);

    std::vector<std::string> lines_{std::string()};
    std::size_t row_ = 0;
    std::size_t column_ = 0;
    // Bytes of an escape sequence not yet complete.
    std::string pending_;
};

}  // namespace test_support

// LUVUT.COM at the DOS console, in dosbox: a person typing at the DOS
// prompt, with DOS's own line input from CON, its echo and its line editing,
// and output to the console device, written insertion by insertion.
//
// Headless, with no display and no keyboard: KEYS.COM puts each
// conversation's keys into the BIOS keyboard buffer before the program
// starts, and SCREEN.COM saves the text page after it, which is compared
// line by line. dosbox's console echoes a Ctrl-Z as the character itself (an
// arrow in the PC's character set), where MS-DOS shows ^Z. A program that waits for more keys than were typed makes
// dosbox miss its deadline, which fails the test.
#include <gtest/gtest.h>

#include <cstdio>

#include "required_host.h"
#include "support/dosbox.h"

namespace {

using namespace test_support;
using namespace std::chrono_literals;

constexpr std::size_t rows = 25;
constexpr std::size_t columns = 80;

// KEYS.COM's command tail for keys: each key's code in hexadecimal.
std::string key_codes(const std::string& keys) {
    std::string tail;
    for (const char key : keys) {
        char code[4];
        static_cast<void>(std::snprintf(code, sizeof code, " %02X", static_cast<unsigned char>(key)));
        tail += code;
    }
    return tail;
}

// The saved text page as lines without their trailing blanks, and without
// the empty lines at the bottom.
std::string screen_text(const std::string& page) {
    std::vector<std::string> lines;
    for (std::size_t row = 0; row < rows && (row + 1) * columns * 2 <= page.size(); ++row) {
        std::string line;
        for (std::size_t column = 0; column < columns; ++column) {
            line += page[(row * columns + column) * 2];
        }
        line.erase(line.find_last_not_of(' ') + 1);
        lines.push_back(line);
    }
    while (!lines.empty() && lines.back().empty()) {
        lines.pop_back();
    }
    std::string text;
    for (const std::string& line : lines) {
        text += (text.empty() ? "" : "\n") + line;
    }
    return text;
}

struct console_case {
    const char* what;
    // The keys, typed before the program starts: \r is Enter, \b Backspace
    // and \x1a Ctrl-Z. The keyboard buffer holds 15.
    std::string keys;
    std::string screen;
};

class dos_console : public testing::Test {
protected:
    void SetUp() override { require_host(dosbox_why_not()); }
};

TEST_F(dos_console, holds_conversations) {
    const console_case cases[] = {
        {"the typical run", "7\r2\r5\r", "Anna 1. luku >7\nAnna 2. luku >2\nAnna 3. luku >5\nLuvut: 2 5 7"},
        {"three numbers on one line", "5 3 9\r", "Anna 1. luku >5 3 9\nAnna 2. luku >Anna 3. luku >Luvut: 3 5 9"},
        {"Ctrl-Z then Enter at the first prompt", "\x1a\r",
         "Anna 1. luku >\x1a\nAnna 2. luku >Anna 3. luku >Luvut: 0 0 0"},
        {"Ctrl-Z then Enter at the second prompt", "4\r\x1a\r",
         "Anna 1. luku >4\nAnna 2. luku >\x1a\nAnna 3. luku >Luvut: 0 0 4"},
        {"a number corrected with Backspace", "18\b2\r3\r4\r",
         "Anna 1. luku >12\nAnna 2. luku >3\nAnna 3. luku >4\nLuvut: 3 4 12"},
        {"a letter, after which the later prompts follow at once", "x\r",
         "Anna 1. luku >x\nAnna 2. luku >Anna 3. luku >Luvut: 0 0 0"},
        {"08, whose 8 the second read takes without waiting", "08\r5\r",
         "Anna 1. luku >08\nAnna 2. luku >Anna 3. luku >5\nLuvut: 0 5 8"},
    };
    dos_drive drive;
    std::vector<std::string> batch;
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        batch.insert(batch.end(),
                     {"CLS", "KEYS.COM" + key_codes(cases[i].keys), "LUVUT.COM",
                      "SCREEN.COM " + dos_name("S", i, "BIN"), dos_drive::mark_if_errorlevel_zero(dos_name("Z", i))});
    }
    ASSERT_TRUE(drive.run(batch, 1min)) << "dosbox did not finish: a program is waiting for keys";

    for (std::size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_EQ(screen_text(drive.read(dos_name("S", i, "BIN"))), cases[i].screen) << cases[i].what;
    }
    if (HasFailure()) {
        drive.keep();
    }
}

}  // namespace

// The Windows build at wine's console, driven through a pseudo-terminal.
//
// wine's console draws with escape sequences (it hides the cursor around
// every update, and moves the cursor over a blank rather than writing one),
// so what is compared is the screen that a person would read. The console
// echoes what is typed, Enter moves to the next line, and the terminal's
// erase key (DEL) is Backspace.
//
// wine's console drops a typed Ctrl-Z: ReadFile returns the line without it,
// where the Windows console returns the byte 0x1A. The end of input cannot
// be typed there, so the conversations end with complete input.
#include <gtest/gtest.h>

#include <termios.h>
#include <unistd.h>

#include <thread>

#include "required_host.h"
#include "support/conversation.h"
#include "support/hosts.h"
#include "support/process.h"
#include "support/terminal_screen.h"

namespace {

using namespace test_support;

// wine's console puts the terminal into raw mode only after the program has
// started; a key typed before that is echoed and cooked by the terminal
// itself. Waits until it has, or the deadline passes.
bool console_takes_keys(int terminal) {
    const auto end = std::chrono::steady_clock::now() + deadline;
    termios mode{};
    while (::tcgetattr(terminal, &mode) == 0 && (mode.c_lflag & ICANON) != 0) {
        if (std::chrono::steady_clock::now() >= end) {
            return false;
        }
        std::this_thread::sleep_for(10ms);
    }
    return true;
}

// Reads the terminal into the screen until the screen ends with text or the
// deadline passes; returns the screen.
std::string screen_until(int terminal, terminal_screen& screen, const std::string& text) {
    const auto end = std::chrono::steady_clock::now() + deadline;
    for (;;) {
        std::string shown = screen.text();
        if (shown.ends_with(text) || std::chrono::steady_clock::now() >= end) {
            return shown;
        }
        // What arrives within a short while; the console draws in pieces.
        screen.feed(read_until(terminal, std::string(1, '\0'), 50ms));
    }
}

class windows_console : public testing::Test {
protected:
    void SetUp() override { require_host(windows_host().prepare()); }
};

TEST_F(windows_console, holds_conversations) {
    const terminal_conversation conversations[] = {
        {"each prompt shows before its number is typed",
         {{"Anna 1. luku >", "7\r"}, {"Anna 1. luku >7\nAnna 2. luku >", "2\r"}, {"\nAnna 3. luku >", "5\r"}},
         "Anna 1. luku >7\nAnna 2. luku >2\nAnna 3. luku >5\nLuvut: 2 5 7"},
        {"three numbers on one line bring the other prompts back to back",
         {{"Anna 1. luku >", "5 3 9\r"}},
         "Anna 1. luku >5 3 9\nAnna 2. luku >Anna 3. luku >Luvut: 3 5 9"},
        {"a number corrected with Backspace before Enter",
         {{"Anna 1. luku >",
           "18\x7f"
           "2 1 3\r"}},
         "Anna 1. luku >12 1 3\nAnna 2. luku >Anna 3. luku >Luvut: 1 3 12"},
    };
    const std::vector<std::string> command = windows_host().command;
    for (const terminal_conversation& conversation : conversations) {
        int terminal = -1;
        const pid_t pid = start_at_terminal(command, terminal);
        terminal_screen screen;
        for (const terminal_step& step : conversation.steps) {
            const std::string shown = screen_until(terminal, screen, step.shows);
            EXPECT_TRUE(shown.ends_with(step.shows)) << conversation.what << ": the screen shows\n" << shown;
            EXPECT_TRUE(console_takes_keys(terminal)) << conversation.what << ": the terminal stayed in cooked mode";
            write_all(terminal, step.typed);
        }
        // The terminal stays open while wine's own processes linger, so the
        // conversation ends when the screen shows its end.
        EXPECT_EQ(screen_until(terminal, screen, conversation.ending), conversation.ending) << conversation.what;
        EXPECT_TRUE(exited_with_zero(wait_for_exit(pid))) << conversation.what;
        ::close(terminal);
    }
}

}  // namespace

/*
 * Interprets terminal output byte by byte: plain bytes are drawn at the cursor, while an escape
 * sequence gathers in pending_ until it is complete and is then carried out or dropped. As
 * pending_ outlives a call to feed, a sequence may be split between calls. Between bytes row_
 * always names an existing line, but column_ may lie past the end of its line.
 */
#include "support/terminal_screen.h"

#include <cstdlib>

namespace test_support {

namespace {

constexpr char escape = '\x1b';
constexpr char bell = '\x07';

// The first numeric parameter of a CSI sequence, or fallback when it has
// none.
std::size_t first_parameter(const std::string& parameters, std::size_t fallback) {
    // strtoul stops at the semicolon, so "12;5" gives 12; an empty or zero parameter gives the
    // fallback.
    const std::size_t value = std::strtoul(parameters.c_str(), nullptr, 10);
    return value == 0 ? fallback : value;
}

}  // namespace

void terminal_screen::feed(const std::string& bytes) {
    for (const char c : bytes) {
        if (pending_.empty() && c != escape) {
            put(c);
            continue;
        }
        pending_ += c;
        if (pending_.size() < 2) {
            continue;
        }
        if (pending_[1] == '[') {
            // CSI: parameters, then a final byte from @ to ~.
            if (pending_.size() > 2 && c >= '@' && c <= '~') {
                // Drops the two opening bytes and the final one: ESC [ 1 2 C has five bytes, which
                // leaves "12".
                control_sequence(c, pending_.substr(2, pending_.size() - 3));
                pending_.clear();
            }
        } else if (pending_[1] == ']') {
            // OSC: up to a bell or ESC backslash.
            if (c == bell || (c == '\\' && pending_[pending_.size() - 2] == escape)) {
                pending_.clear();
            }
        } else {
            // Any other escape is two bytes long.
            pending_.clear();
        }
    }
}

void terminal_screen::put(char c) {
    switch (c) {
        case '\r': column_ = 0; return;
        case '\n':
            // A line feed keeps the column; only a carriage return resets it.
            if (++row_ == lines_.size()) {
                lines_.emplace_back();
            }
            return;
        case '\b':
            if (column_ != 0) {
                --column_;
            }
            return;
        case bell: return;
        default: break;
    }
    std::string& line = lines_[row_];
    // Fills the gap that cursor moves leave: at column 5 of "ab" the line grows to six characters
    // before the byte is stored.
    if (line.size() <= column_) {
        line.resize(column_ + 1, ' ');
    }
    line[column_++] = c;
}

void terminal_screen::control_sequence(char final, const std::string& parameters) {
    if (!parameters.empty() && parameters[0] == '?') {
        return;
    }
    const std::size_t count = first_parameter(parameters, 1);
    switch (final) {
        // The move stops at the top row, as the unsigned row_ would wrap below zero.
        case 'A': row_ -= std::min(row_, count); break;
        case 'B': row_ += count; break;
        case 'C': column_ += count; break;
        case 'D': column_ -= std::min(column_, count); break;
        case 'H': {
            const std::size_t semicolon = parameters.find(';');
            // Positions count from 1 here and from 0 in the fields: "3;7" becomes row 2, column 6.
            row_ = first_parameter(parameters, 1) - 1;
            column_ = semicolon == std::string::npos ? 0 : first_parameter(parameters.substr(semicolon + 1), 1) - 1;
            break;
        }
        case 'K':
            // Blanks at a line's end are never shown, so cutting the line erases it.
            if (lines_[row_].size() > column_) {
                lines_[row_].resize(column_);
            }
            break;
        default: break;
    }
    // Moves down may pass the last line, so the missing ones are added.
    if (row_ >= lines_.size()) {
        lines_.resize(row_ + 1);
    }
}

std::string terminal_screen::text() const {
    std::string text;
    std::size_t shown = lines_.size();
    while (shown > 1 && lines_[shown - 1].find_first_not_of(' ') == std::string::npos) {
        --shown;
    }
    for (std::size_t i = 0; i < shown; ++i) {
        const std::string& line = lines_[i];
        // On a blank line npos + 1 wraps to 0, so nothing is appended.
        text.append(line, 0, line.find_last_not_of(' ') + 1);
        if (i + 1 != shown) {
            text += '\n';
        }
    }
    return text;
}

}  // namespace test_support

// The class of every byte, in one 256-entry table.
//
// An entry is the byte's digit value (0 to 15 for 0-9, A-F and a-f), or one
// of two markers above every digit value. So "is c a digit of base b" is the
// single comparison digit_value(c) < b, whatever the base. The classes are
// fixed: they never depend on the language settings of the system, and no
// byte from 0x80 up belongs to any of them.
#pragma once

namespace console::character {

inline constexpr unsigned char white_space = 0xFE;
inline constexpr unsigned char other = 0xFF;

struct class_table {
    unsigned char entry[256];
};

constexpr class_table make_class_table() {
    class_table table{};
    for (unsigned char& entry : table.entry) {
        entry = other;
    }
    for (const char* c = "\t\n\v\f\r "; *c != '\0'; ++c) {
        table.entry[static_cast<unsigned char>(*c)] = white_space;
    }
    for (unsigned char value = 0; value < 10; ++value) {
        table.entry['0' + value] = value;
    }
    for (unsigned char value = 0; value < 6; ++value) {
        table.entry['A' + value] = static_cast<unsigned char>(10 + value);
        table.entry['a' + value] = static_cast<unsigned char>(10 + value);
    }
    return table;
}

inline constexpr class_table classes = make_class_table();
static_assert(sizeof classes.entry == 256, "one entry for every byte value");

constexpr unsigned char class_of(unsigned char c) { return classes.entry[c]; }

constexpr bool is_white_space(unsigned char c) { return class_of(c) == white_space; }

// The digit value of c, or a value of at least 16 when c is no digit.
constexpr unsigned digit_value(unsigned char c) { return class_of(c); }

}  // namespace console::character

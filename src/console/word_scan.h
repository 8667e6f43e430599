// Word-at-a-time tests on runs of input bytes, for the reader's long loops.
//
// A word holds as many bytes as the machine's registers, eight on x86-64 and
// four on a 386, so the same code serves every host. The tests are exact:
// they say the same as the character table for every byte of the word.
#pragma once

#include <cstddef>
#include <cstdint>

namespace console::word_scan {

using word = std::uintptr_t;

inline constexpr std::size_t bytes = sizeof(word);
inline constexpr word ones = ~word{0} / 0xFF;
inline constexpr word high_bits = ones * 0x80;

inline word load(const unsigned char* p) {
    word w = 0;
    __builtin_memcpy(&w, p, sizeof w);
    return w;
}

// For a word whose bytes are all below 0x80: the high bit of each byte is
// set where that byte lies in [low, high), and every other bit is clear.
// Below 0x80 neither addition can carry from one byte into the next.
constexpr word bytes_in_range(word x, unsigned char low, unsigned char high) {
    return (x + ones * (word{0x80} - low)) & ~(x + ones * (word{0x80} - high)) & high_bits;
}

// True when every byte of x is a tab, line feed, vertical tab, form feed,
// carriage return or blank.
constexpr bool all_white_space(word x) {
    return (x & high_bits) == 0 && (bytes_in_range(x, '\t', '\r' + 1) | bytes_in_range(x, ' ', ' ' + 1)) == high_bits;
}

// True when every byte of x is one of 0 to 9.
constexpr bool all_decimal_digits(word x) {
    return (x & high_bits) == 0 && bytes_in_range(x, '0', '9' + 1) == high_bits;
}

constexpr std::uint32_t power_of_ten(std::size_t exponent) {
    std::uint32_t power = 1;
    for (; exponent != 0; --exponent) {
        power *= 10;
    }
    return power;
}

// What a run of `bytes` decimal digits adds to a number: the number is
// multiplied by decimal_scale and the run's value is added.
inline constexpr std::uint32_t decimal_scale = power_of_ten(bytes);

// The value of the `bytes` decimal digits at p, the first the most
// significant. It does not depend on the number read so far, so the
// processor works it out alongside the previous step.
inline std::uint32_t decimal_value(const unsigned char* p) {
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < bytes; ++i) {
        value = value * 10 + (p[i] - unsigned{'0'});
    }
    return value;
}

}  // namespace console::word_scan

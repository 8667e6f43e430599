// Word-at-a-time runs over input bytes, for the reader's long loops: white
// space and decimal digits, eight bytes a step on a 64-bit machine.
//
// They only speed up what the reader's byte loops do anyway: each stops
// before the first word that is not wholly of its class and leaves the rest
// to the byte loop. The tests are exact, saying the same as the character
// table for every byte of the word. On a machine with narrower words (the
// 386 of the DOS build) they gain too little to pay for their code in a 64
// KiB program, and take no bytes at all.
#pragma once

#include <cstddef>
#include <cstdint>

namespace console::word_scan {

using word = std::uintptr_t;

inline constexpr std::size_t bytes = sizeof(word);
inline constexpr bool worthwhile = bytes >= 8;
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

// Takes whole words of white space from [p, end); returns where it stopped.
inline const unsigned char* skip_white_space(const unsigned char* p, const unsigned char* end) {
    if constexpr (worthwhile) {
        while (end - p >= static_cast<std::ptrdiff_t>(bytes) && all_white_space(load(p))) {
            p += bytes;
        }
    }
    return p;
}

// Takes whole words of decimal digits from [p, end) into value, which wraps
// modulo 2^32 just as digit by digit; returns where it stopped.
inline const unsigned char* take_decimal_digits(const unsigned char* p, const unsigned char* end,
                                                std::uint32_t& value) {
    if constexpr (worthwhile) {
        while (end - p >= static_cast<std::ptrdiff_t>(bytes) && all_decimal_digits(load(p))) {
            value = value * decimal_scale + decimal_value(p);
            p += bytes;
        }
    }
    return p;
}

}  // namespace console::word_scan

// Vector runs over input bytes, for the reader's long loops: white space and
// decimal digits, 64 bytes a step.
//
// They only speed up what the reader's byte loops do anyway: each stops
// before the first 64 bytes that are not wholly of its class and leaves the
// rest to the byte loop, which stays the portable path. The tests are
// exact, saying the same as the character table for every byte. They use
// the compiler's generic vectors, which GCC and clang turn into SSE2 or NEON
// code; a processor without vector registers (the 386 of the DOS build)
// would get each vector spelt out byte by byte, so there they take no code.
#pragma once

#include <cstddef>
#include <cstdint>

namespace console::vector_scan {

#if defined(__SSE2__) || defined(__ARM_NEON)

using vector = unsigned char __attribute__((vector_size(16)));
// Each lane of a comparison's result is all ones where it holds.
using lane_mask = signed char __attribute__((vector_size(16)));

inline constexpr std::ptrdiff_t vectors_a_step = 4;
inline constexpr std::ptrdiff_t step = vectors_a_step * static_cast<std::ptrdiff_t>(sizeof(vector));

inline vector load(const unsigned char* p) {
    vector v;
    __builtin_memcpy(&v, p, sizeof v);
    return v;
}

inline bool all_lanes(lane_mask mask) {
    std::uint64_t halves[2];
    __builtin_memcpy(halves, &mask, sizeof halves);
    return (halves[0] & halves[1]) == ~std::uint64_t{0};
}

// Tab, line feed, vertical tab, form feed, carriage return and blank. The
// subtraction wraps the bytes below tab round to the top.
inline lane_mask white_space_lanes(vector v) { return (v - '\t' <= '\r' - '\t') | (v == ' '); }

inline lane_mask decimal_digit_lanes(vector v) { return v - '0' <= 9; }

// The end of the whole steps in [p, end) whose every byte is of the class.
template <lane_mask (*lanes)(vector)>
const unsigned char* end_of_steps(const unsigned char* p, const unsigned char* end) {
    while (end - p >= step) {
        lane_mask all = lanes(load(p));
        for (std::ptrdiff_t i = 1; i < vectors_a_step; ++i) {
            all &= lanes(load(p + i * static_cast<std::ptrdiff_t>(sizeof(vector))));
        }
        if (!all_lanes(all)) {
            break;
        }
        p += step;
    }
    return p;
}

// Takes whole steps of white space from [p, end); returns where it stopped.
inline const unsigned char* skip_white_space(const unsigned char* p, const unsigned char* end) {
    return end_of_steps<white_space_lanes>(p, end);
}

// Only the last 32 digits of a decimal run can change a 32-bit value:
// 10^32 is a multiple of 2^32, so every digit before them, and the value
// read so far, is multiplied away modulo 2^32. A long run is therefore
// scanned to its end and only its last 32 digits are worked out.
inline constexpr std::ptrdiff_t digits_that_count = 32;

// Skips whole steps of decimal digits in [p, end) that cannot change value,
// which wraps modulo 2^32, setting it to what it is after them; returns
// where the byte loop goes on.
inline const unsigned char* skip_decimal_digits(const unsigned char* p, const unsigned char* end,
                                                std::uint32_t& value) {
    const unsigned char* const run_end = end_of_steps<decimal_digit_lanes>(p, end);
    if (run_end - p > digits_that_count) {
        value = 0;
        p = run_end - digits_that_count;
    }
    return p;
}

#else

// Without vector registers the byte loops do all the work.
inline const unsigned char* skip_white_space(const unsigned char* p, const unsigned char* /*end*/) { return p; }

inline const unsigned char* skip_decimal_digits(const unsigned char* p, const unsigned char* /*end*/,
                                                std::uint32_t& /*value*/) {
    return p;
}

#endif

}  // namespace console::vector_scan

// The program's steps, as a build that explains its answers hears of them.
//
// The reader and main note each step as they take it: what the input
// stream took, each choice of the number reader, and the numbers around
// each compare-and-exchange. The programs are built without
// LUVUT_EXPLAINS_STEPS, where NOTE_STEP writes nothing at all, so their code
// is the same as without the notes. The page's WebAssembly build defines it
// and keeps the notes for the page to explain (platform/wasm/).
#pragma once

#include <cstdint>

namespace steps {

// The steps, each noted once it is taken: the choices of one read of a
// number, then vaihda's exchange. The value noted with each is in its
// comment.
enum class step : std::uint8_t {
    // The fail state was set by an earlier read: this one returns at once.
    returned_at_once,
    // White space ran to the end of the input: the read fails.
    input_ended,
    // White space is skipped and a character follows.
    skipped_white_space,
    // The sign is taken, if one stood there; 1 when it was "-".
    took_sign,
    // No digit of any base can follow: the read fails.
    found_no_digit,
    // The base: 8, 10 or 16.
    chose_base,
    // The digits are taken; their value modulo 2^32.
    took_digits,
    // The number is stored; the 16-bit number, as its two's complement.
    stored,
    // vaihda exchanges two numbers.
    exchanged,
};

// Each note keeps where it was taken: the file and the line of its
// NOTE_STEP. (The build names each file from the top of the tree, as
// src/main.cpp.)
void note(step taken, std::uint32_t value = 0, const char* file = __builtin_FILE(),
          std::uint32_t line = __builtin_LINE());
// The input stream took the raw input bytes [begin, end).
void note_taken(const unsigned char* begin, const unsigned char* end);
// The input ends at the Ctrl-Z at at.
void note_ctrl_z(const unsigned char* at, const char* file = __builtin_FILE(), std::uint32_t line = __builtin_LINE());
// The three numbers as they stand: after the reads, and after each
// compare-and-exchange.
void note_numbers(std::int16_t x1, std::int16_t x2, std::int16_t x3, const char* file = __builtin_FILE(),
                  std::uint32_t line = __builtin_LINE());

}  // namespace steps

// A note, or what the note needs, written only in a build that explains its
// steps. Empty inline functions would not do: GCC drops their calls, but
// the loads of their arguments change the order in which it emits the rest.
#if defined(LUVUT_EXPLAINS_STEPS)
#define NOTE_STEP(...) __VA_ARGS__
#else
#define NOTE_STEP(...)
#endif

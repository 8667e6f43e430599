// The notes of a run's steps, kept in memory for the page to explain
// (web/explainer.js reads them).
//
// Each note is a record of nine 32-bit words: what it notes (the address
// of its kind's name: a steps::step's, or "ctrl_z" or "numbers"), its
// value, how much of the input the stream had taken by then, how many bytes
// the program had written, the three numbers where it notes them, and
// where it was taken: the address of its file's name, and its line. The
// records follow the input in memory, which grows as they need it. The
// kinds go by name, so that the page needs no list of them to keep in
// step with this one.
#include <cstddef>
#include <cstdint>

#include "platform/wasm/explainer.h"
#include "steps/steps.h"

namespace {

struct note_record {
    const char* kind;
    std::uint32_t value;
    std::uint32_t taken_to;
    std::uint32_t written;
    std::int32_t numbers[3];
    const char* file;
    std::uint32_t line;
};

// The name of each step, as the page's explainer knows it: the step's own.
// (With no default, a step without a name here is a warning, which our
// builds make an error.)
const char* name_of(steps::step taken) {
    switch (taken) {
        case steps::step::returned_at_once: return "returned_at_once";
        case steps::step::input_ended: return "input_ended";
        case steps::step::skipped_white_space: return "skipped_white_space";
        case steps::step::took_sign: return "took_sign";
        case steps::step::found_no_digit: return "found_no_digit";
        case steps::step::chose_base: return "chose_base";
        case steps::step::took_digits: return "took_digits";
        case steps::step::stored: return "stored";
        case steps::step::exchanged: return "exchanged";
    }
    __builtin_trap();
}

constexpr std::size_t page_size = 65536;

// How much of the input has been taken: the end of the latest take that
// took anything. (A carriage return that text mode drops is not taken, so
// it counts toward the step after it.)
std::uint32_t taken_to = 0;
note_record* notes = nullptr;
std::size_t note_count = 0;

std::uint32_t offset_in_input(const unsigned char* at) {
    return static_cast<std::uint32_t>(at - explainer::input_begin());
}

void add(const char* file, std::uint32_t line, const char* kind, std::uint32_t value, std::int16_t x1 = 0,
         std::int16_t x2 = 0, std::int16_t x3 = 0) {
    if (notes == nullptr) {
        unsigned char* const free = explainer::memory_after_input();
        const std::size_t alignment = alignof(note_record);
        const std::size_t misalignment = reinterpret_cast<std::uintptr_t>(free) % alignment;
        notes = reinterpret_cast<note_record*>(free + (alignment - misalignment) % alignment);
    }
    const auto end = reinterpret_cast<std::uintptr_t>(notes + note_count + 1);
    while (end > __builtin_wasm_memory_size(0) * page_size) {
        if (__builtin_wasm_memory_grow(0, 1) == ~std::size_t{0}) {
            __builtin_trap();
        }
    }
    notes[note_count++] = {kind,         value, taken_to, static_cast<std::uint32_t>(explainer::written()),
                           {x1, x2, x3}, file,  line};
}

}  // namespace

namespace steps {

void note(step taken, std::uint32_t value, const char* file, std::uint32_t line) {
    add(file, line, name_of(taken), value);
}

void note_taken(const unsigned char* begin, const unsigned char* end) {
    if (begin != end) {
        taken_to = offset_in_input(end);
    }
}

void note_ctrl_z(const unsigned char* at, const char* file, std::uint32_t line) {
    add(file, line, "ctrl_z", offset_in_input(at));
}

void note_numbers(std::int16_t x1, std::int16_t x2, std::int16_t x3, const char* file, std::uint32_t line) {
    add(file, line, "numbers", 0, x1, x2, x3);
}

}  // namespace steps

extern "C" {

[[clang::export_name("luvut_notes")]] const note_record* luvut_notes() { return notes; }

[[clang::export_name("luvut_note_count")]] std::size_t luvut_note_count() { return note_count; }

[[clang::export_name("luvut_note_size")]] std::size_t luvut_note_size() { return sizeof(note_record); }

}  // extern "C"

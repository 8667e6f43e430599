// A run of the program in the page's explainer: the page writes the input
// at luvut_input, then calls luvut_run with its size.
//
// The page's DOS screen is a console, so here too standard output is a
// device (output.cpp): every prompt is written out as soon as it is
// formatted, and what the program writes after its last prompt is its
// answer, whichever read failed.
#include <cstddef>

#include "console/streams.h"
#include "platform/wasm/explainer.h"

// The program's main, compiled under this name so that a run can call it.
int luvut_main();

// Where the linker puts the end of the program's data and stack: the input
// goes there, and the notes after it. The name is the linker's.
extern "C" unsigned char __heap_base;  // NOLINT(bugprone-reserved-identifier,cert-dcl37-c,cert-dcl51-cpp)

namespace {

std::size_t input_size = 0;

}  // namespace

namespace explainer {

const unsigned char* input_begin() { return &__heap_base; }

unsigned char* memory_after_input() { return &__heap_base + input_size; }

const unsigned char* input_end() { return memory_after_input(); }

}  // namespace explainer

extern "C" {

[[clang::export_name("luvut_input")]] unsigned char* luvut_input() { return &__heap_base; }

[[clang::export_name("luvut_run")]] int luvut_run(std::size_t size) {
    input_size = size;
    console::start();
    const int status = luvut_main();
    console::finish();
    return status;
}

}  // extern "C"

// What the page's explainer shares between its platform layer and its notes
// of the program's steps: the input of a run and the output written so far.
//
// Each run starts from the module's memory as it was when the module was
// made, as a run of a program is a process of its own: the page puts back
// everything below the input before it writes the input and runs it, so
// nothing is left over from the run before.
#pragma once

#include <cstddef>

namespace explainer {

// The input, as the page put it into memory before the run, and the free
// memory after it.
const unsigned char* input_begin();
const unsigned char* input_end();
unsigned char* memory_after_input();

// How many bytes the program has written so far.
std::size_t written();

}  // namespace explainer

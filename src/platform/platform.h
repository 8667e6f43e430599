// The handful of things the console streams need from the host system.
//
// Each host supplies these in a folder of its own beside this header
// (posix/ for Linux, dos/ for MS-DOS), and the tests supply a double of
// them. Nothing outside the platform folders calls the host directly.
#pragma once

#include <cstddef>

namespace platform {

// A block of raw standard input, owned by the platform layer. It stays valid
// until the next call of read_input.
struct input_block {
    const unsigned char* begin = nullptr;
    const unsigned char* end = nullptr;
};

// Waits for and returns the next block of standard input exactly as the host
// delivers it (text-mode processing is the console's job). An empty block
// means end of input, or input that can no longer be read, which the console
// treats alike.
input_block read_input();

// Writes all size bytes of data to standard output. Returns false when output
// has failed for good; the caller then writes nothing more.
bool write_output(const char* data, std::size_t size);

// Tells whether standard output is a character device: a terminal, a
// printer, or a device such as /dev/null.
bool output_is_device();

}  // namespace platform

// The handful of things the console streams need from the host system.
//
// Each host supplies these in a folder of its own beside this header
// (posix/ for Linux, dos/ for MS-DOS, windows/ for the Windows console,
// wasm/ for the page's explainer), and the tests supply a double of them. Nothing outside the platform folders
// calls the host directly.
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

// Writes some of the size bytes of data (size is never 0) to standard output
// with one call of the host, retried only where the host reports a passing
// condition. Returns how many bytes it wrote, at least 1, or 0 when output
// has failed for good. Continuing after a short write is the caller's job,
// so that the loop that does it is written once for every host.
std::size_t write_some_output(const char* data, std::size_t size);

// Tells whether standard output is a character device: a terminal, a
// printer, or a device such as /dev/null.
bool output_is_device();

}  // namespace platform

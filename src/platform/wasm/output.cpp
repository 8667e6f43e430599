// Standard output of a run: the bytes the program writes, kept for the
// page.
#include <cstddef>

#include "platform/platform.h"
#include "platform/wasm/explainer.h"

namespace {

// Room for far more than the program writes: three prompts and its answer.
char output[256];
std::size_t used = 0;

}  // namespace

namespace explainer {

std::size_t written() { return used; }

}  // namespace explainer

namespace platform {

std::size_t write_some_output(const char* data, std::size_t size) {
    std::size_t count = 0;
    while (count != size && used != sizeof output) {
        output[used++] = data[count++];
    }
    return count;
}

bool output_is_device() { return true; }

}  // namespace platform

extern "C" {

[[clang::export_name("luvut_output")]] const char* luvut_output() { return output; }

[[clang::export_name("luvut_output_size")]] std::size_t luvut_output_size() { return used; }

}  // extern "C"

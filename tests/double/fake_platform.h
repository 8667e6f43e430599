// A test double of the platform layer: scripted input blocks, recorded
// output, and a log of every call in the order it was made.
#pragma once

#include <string>
#include <vector>

namespace fake_platform {

struct state {
    // Each read_input call returns the next block; after the last one, end
    // of input.
    std::vector<std::string> input_blocks;
    std::size_t read_calls = 0;
    // Whether output_is_device answers yes.
    bool output_is_device = false;
    // How many bytes each write_some_output call takes at most, in turn, as
    // a host's short writes do; after the last, each call takes all it is
    // given.
    std::vector<std::size_t> write_sizes;
    // Whether write_some_output reports a lasting failure instead of
    // writing, once write_sizes are used up.
    bool output_fails = false;
    // The bytes that each write_some_output call took, one entry per call.
    std::vector<std::string> writes;
    // "read" for each read_input call and "write:<bytes offered>" for each
    // write_some_output call, in order.
    std::vector<std::string> calls;
    // How many read_input calls there were after end of input was returned.
    int reads_after_end = 0;
};

// Resets the double and returns its state, for the test to set up.
state& reset();

// The state as the platform calls have left it.
state& current();

// All bytes written, joined.
std::string output();

// Splits text into blocks of at most size bytes.
std::vector<std::string> blocks_of(const std::string& text, std::size_t size);

}  // namespace fake_platform

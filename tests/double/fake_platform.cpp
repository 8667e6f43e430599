/*
 * Stands in for the platform's input and output with one global state, which scripts what the
 * calls return and records what they were given. A test calls reset, fills in the state, runs its
 * code and inspects the result.
 */
#include "double/fake_platform.h"

#include <algorithm>

#include "platform/platform.h"

namespace fake_platform {

namespace {

state the_state;

}  // namespace

state& reset() {
    // Assigned in place, so references from earlier calls stay valid but see the new state.
    the_state = state{};
    return the_state;
}

state& current() { return the_state; }

std::string output() {
    std::string all;
    for (const std::string& write : the_state.writes) {
        all += write;
    }
    return all;
}

std::vector<std::string> blocks_of(const std::string& text, std::size_t size) {
    std::vector<std::string> blocks;
    // size must be above 0, or the loop never advances; abcde by 2 gives ab, cd, e.
    for (std::size_t at = 0; at < text.size(); at += size) {
        blocks.push_back(text.substr(at, size));
    }
    return blocks;
}

}  // namespace fake_platform

namespace platform {

input_block read_input() {
    fake_platform::state& s = fake_platform::the_state;
    s.calls.emplace_back("read");
    const std::size_t call = s.read_calls++;
    if (call < s.input_blocks.size()) {
        const std::string& block = s.input_blocks[call];
        const auto* begin = reinterpret_cast<const unsigned char*>(block.data());
        // Points into the state, so input_blocks must not change while the block is in use.
        return {begin, begin + block.size()};
    }
    // With two blocks, call 2 returns end of input and call 3 is the first counted.
    if (call > s.input_blocks.size()) {
        ++s.reads_after_end;
    }
    return {};
}

std::size_t write_some_output(const char* data, std::size_t size) {
    fake_platform::state& s = fake_platform::the_state;
    s.calls.push_back("write:" + std::string(data, size));
    const std::size_t call = s.writes.size();
    if (call < s.write_sizes.size()) {
        size = std::min(size, s.write_sizes[call]);
    } else if (s.output_fails) {
        return 0;
    }
    s.writes.emplace_back(data, size);
    return size;
}

bool output_is_device() { return fake_platform::the_state.output_is_device; }

}  // namespace platform

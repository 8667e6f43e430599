/*
 * Feeds the given blocks through the fake platform to the console reader, extracts one number and
 * returns it with whatever input is left. The fake platform is shared state that each call resets,
 * so calls must not overlap.
 */
#include "support/read_number.h"

#include "console/number_reader.h"
#include "support/fake_platform.h"

namespace test_support {

std::ostream& operator<<(std::ostream& os, const read_result& r) {
    os << "{value " << r.value << (r.failed ? ", failed" : "") << ", rest \"";
    for (const char c : r.rest) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte > 0x7E) {
            // A newline prints as \xa, without padding; std::dec keeps later numbers on the stream
            // decimal.
            os << "\\x" << std::hex << static_cast<int>(byte) << std::dec;
        } else {
            os << c;
        }
    }
    return os << "\"}";
}

read_result read_number(const std::vector<std::string>& blocks) {
    fake_platform::reset().input_blocks = blocks;
    console::output_stream out;
    console::input_stream in{out};
    read_result result;
    in >> result.value;
    // Recorded before the loop below reads on, so it tells of the number alone.
    result.failed = in.failed();
    for (int c = in.peek(); c != console::input_stream::end_of_input; c = in.peek()) {
        result.rest += static_cast<char>(c);
        in.take();
    }
    return result;
}

read_result read_number(const std::string& input) {
    return read_number(std::vector<std::string>{input});
}

}  // namespace test_support

/*
 * Feeds the blocks to the fake platform, reads one number through new streams, then drains the
 * same input stream to collect what the number left behind.
 */
#include "double/read_number.h"

#include "console/number_reader.h"
#include "double/escaped.h"
#include "double/fake_platform.h"

namespace test_support {

std::ostream& operator<<(std::ostream& os, const read_result& r) {
    return os << "{value " << r.value << (r.failed ? ", failed" : "") << ", rest \"" << escaped(r.rest) << "\"}";
}

read_result read_number(const std::vector<std::string>& blocks) {
    fake_platform::reset().input_blocks = blocks;
    console::output_stream out;
    console::input_stream in{out};
    read_result result;
    in >> result.value;
    // Taken before the draining below, so that it tells of the number's read.
    result.failed = in.failed();
    for (int c = in.peek(); c != console::input_stream::end_of_input; c = in.peek()) {
        result.rest += static_cast<char>(c);
        in.take();
    }
    return result;
}

read_result read_number(const std::string& input) { return read_number(std::vector<std::string>{input}); }

}  // namespace test_support

// Reads one number through fresh console streams over the fake platform.
#pragma once

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

namespace test_support {

// What the target starts as, so that a read that must not store can be seen
// not to have stored.
inline constexpr std::int16_t sentinel = 12345;

struct read_result {
    std::int16_t value = sentinel;
    bool failed = false;
    // What the next reads would see: the rest of the input after text mode.
    std::string rest;

    bool operator==(const read_result&) const = default;
};

std::ostream& operator<<(std::ostream& os, const read_result& r);

// Reads one number from input arriving in these blocks.
read_result read_number(const std::vector<std::string>& blocks);

// Reads one number from input arriving in one block.
read_result read_number(const std::string& input);

}  // namespace test_support

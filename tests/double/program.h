// The whole program run in-process against the platform layer's double.
#pragma once

#include <string>
#include <vector>

namespace test_support {

// Runs main once, as in a fresh process, on input arriving in these blocks,
// with output a character device or not. Returns every byte written.
std::string run_on_double(const std::vector<std::string>& blocks, bool output_is_device);

}  // namespace test_support

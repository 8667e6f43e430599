// The number reader's throughput in-process, on input held in memory.
#pragma once

#include <string>
#include <vector>

namespace bench {

struct throughput {
    std::string input;
    double bytes_per_second = 0;
};

// Runs the reader benchmarks with Google Benchmark and returns their
// figures, one for each kind of input.
std::vector<throughput> reader_throughputs();

}  // namespace bench

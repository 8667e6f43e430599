// Whole runs of a program, timed and measured from the outside.
#pragma once

#include <string>
#include <vector>

namespace bench {

// Runs the command (a path and its arguments) with standard input from
// input_path, standard output to /dev/null and standard error to
// error_path. Returns the wall time in seconds.
double run_once(const std::vector<std::string>& command, const std::string& input_path,
                const std::string& error_path = "/dev/null");

// Runs the two commands by turns, rounds times each, and returns the median
// wall time of each.
struct pair_of_medians {
    double subject = 0;
    double floor = 0;
};
pair_of_medians interleaved_medians(const std::vector<std::string>& subject, const std::vector<std::string>& floor,
                                    const std::string& input_path, int rounds);

// The program's peak resident memory on this input, in KiB.
long peak_resident_kib(const std::string& program, const std::string& input_path);

// The instructions the program executes on this input, as counted by
// valgrind's callgrind tool.
double instructions(const std::string& program, const std::string& input_path);

}  // namespace bench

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

// A path and its arguments.
using command_line = std::vector<std::string>;

// Runs the commands by turns, rounds times each, and returns the median wall
// time of each, in their order.
std::vector<double> interleaved_medians(const std::vector<command_line>& commands, const std::string& input_path,
                                        int rounds);

// The program's peak resident memory on this input, in KiB.
long peak_resident_kib(const std::string& program, const std::string& input_path);

// The instructions the program executes on this input, as counted by
// valgrind's callgrind tool.
double instructions(const std::string& program, const std::string& input_path);

}  // namespace bench

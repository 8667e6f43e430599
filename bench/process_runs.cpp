/*
 * Starts commands as child processes with their standard streams redirected and takes the figures
 * from outside. Each measurement goes through run_once, which throws unless the child exits with
 * status 0, so a failed run yields no figure. Wall times are gathered into medians, while the
 * memory and instruction counts drop the time and parse a report written beside the input file.
 */
#include "process_runs.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <stdexcept>

#include "support/process.h"

namespace bench {

namespace {

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    // An even count averages the two middle values: 400 times give the mean of indices 199 and
    // 200. The list must not be empty.
    return values.size() % 2 != 0 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

}  // namespace

double run_once(const std::vector<std::string>& command, const std::string& input_path, const std::string& error_path) {
    const int input = ::open(input_path.c_str(), O_RDONLY | O_CLOEXEC);
    const int output = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
    const int error = ::open(error_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (input < 0 || output < 0 || error < 0) {
        throw std::runtime_error("cannot open " + input_path + ", /dev/null or " + error_path);
    }
    // The files are open before the clock starts, so the time covers only starting the child, its
    // run and its reaping.
    const auto start = std::chrono::steady_clock::now();
    const pid_t pid = test_support::start_command(command, input, output, error);
    int status = 0;
    ::waitpid(pid, &status, 0);
    const auto stop = std::chrono::steady_clock::now();
    ::close(input);
    ::close(output);
    ::close(error);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        throw std::runtime_error(command[0] + " failed");
    }
    return std::chrono::duration<double>(stop - start).count();
}

std::vector<double> interleaved_medians(const std::vector<command_line>& commands, const std::string& input_path,
                                        int rounds) {
    std::vector<std::vector<double>> times(commands.size());
    for (int i = 0; i < rounds; ++i) {
        // Taking turns spreads a drift in the machine's speed over the commands alike.
        for (std::size_t command = 0; command < commands.size(); ++command) {
            times[command].push_back(run_once(commands[command], input_path));
        }
    }
    std::vector<double> medians;
    medians.reserve(times.size());
    for (const std::vector<double>& command_times : times) {
        medians.push_back(median(command_times));
    }
    return medians;
}

long peak_resident_kib(const std::string& program, const std::string& input_path) {
    const std::string report = input_path + ".peak";
    // The program inherits the standard error that becomes the report, so it must write nothing
    // there ahead of the wrapper's number.
    run_once({LUVUT_PEAK_MEMORY, program}, input_path, report);
    std::ifstream file(report);
    long kib = 0;
    if (!(file >> kib)) {
        throw std::runtime_error("no peak memory in " + report);
    }
    return kib;
}

double instructions(const std::string& program, const std::string& input_path) {
    const std::string out_file = input_path + ".callgrind";
    run_once({"/usr/bin/valgrind", "--tool=callgrind", "--callgrind-out-file=" + out_file, program}, input_path);
    std::ifstream counts(out_file);
    for (std::string line; std::getline(counts, line);) {
        if (line.rfind("summary:", 0) == 0) {
            // The count follows the 8 characters of "summary:", and strtod skips the blank
            // between.
            return std::strtod(line.c_str() + 8, nullptr);
        }
    }
    throw std::runtime_error("no summary in " + out_file);
}

}  // namespace bench

// luvut's benchmarks: whole runs of the program side by side with floors
// built from C in the same run, and the reader's throughput in-process. It
// prints one table, each figure with its target, and exits non-zero when a
// target is missed.
#include <benchmark/benchmark.h>

#include <sys/stat.h>
#include <sys/utsname.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <thread>

#include "platform/posix/block_size.h"
#include "process_runs.h"
#include "reader_throughput.h"

namespace {

constexpr std::size_t large = std::size_t{256} << 20;

// Writes a file of size bytes made of unit over and over, then tail, unless
// one of that size is there already.
std::string input_file(const std::string& name, const std::string& unit, std::size_t size, const std::string& tail) {
    const std::string path = std::string(LUVUT_BENCH_DIR) + "/" + name;
    struct stat status {};
    if (::stat(path.c_str(), &status) == 0 && static_cast<std::size_t>(status.st_size) == size + tail.size()) {
        return path;
    }
    std::string block;
    while (block.size() < (1U << 20)) {
        block += unit;
    }
    block.resize(1U << 20);
    std::ofstream file(path, std::ios::binary);
    for (std::size_t written = 0; written < size; written += block.size()) {
        file.write(block.data(), static_cast<std::streamsize>(std::min(block.size(), size - written)));
    }
    file << tail;
    return path;
}

bool all_held = true;

void row(const char* figure, const std::string& subject, const std::string& floor, double ratio, double target) {
    const bool held = ratio <= target;
    all_held = all_held && held;
    std::printf("| %-44s | %14s | %14s | %7.2f | %7.2f | %-6s |\n", figure, subject.c_str(), floor.c_str(), ratio,
                target, held ? "holds" : "MISSED");
}

std::string milliseconds(double seconds) {
    char text[32];
    std::snprintf(text, sizeof text, "%.3f ms", seconds * 1e3);
    return text;
}

std::string count(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.0f", value);
    return text;
}

std::string machine() {
    utsname name{};
    ::uname(&name);
    std::ifstream cpuinfo("/proc/cpuinfo");
    std::string model = "unknown processor";
    for (std::string line; std::getline(cpuinfo, line);) {
        if (line.rfind("model name", 0) == 0) {
            model = line.substr(line.find(':') + 2);
            break;
        }
    }
    return model + ", " + std::to_string(std::thread::hardware_concurrency()) + " cores, " + name.sysname + " " +
           name.release;
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    const std::string program = LUVUT_PROGRAM;
    const std::string floor_run = LUVUT_FLOOR_RUN;
    const std::string floor_scan = LUVUT_FLOOR_SCAN;

    const std::string typical = input_file("typical.txt", "7\n2\n5\n", 6, "");
    const std::string tiny = input_file("tiny.txt", "1 2 3\n", 6, "");
    const std::string white_space = input_file("white-space.txt", " \t\r\n", large, "7 2 5\n");
    const std::string number = input_file("number.txt", "1234567890", large, " 2 5\n");

    std::printf("Measured on %s.\n\n", machine().c_str());
    std::printf("| %-44s | %14s | %14s | %7s | %7s | %-6s |\n", "figure (median)", "luvut", "floor", "ratio", "target",
                "");
    std::printf("|%s|%s|%s|%s|%s|%s|\n", std::string(46, '-').c_str(), std::string(16, '-').c_str(),
                std::string(16, '-').c_str(), std::string(9, '-').c_str(), std::string(9, '-').c_str(),
                std::string(8, '-').c_str());

    const bench::pair_of_medians run = bench::interleaved_medians({program}, {floor_run}, typical, 400);
    row("typical run, wall time", milliseconds(run.subject), milliseconds(run.floor), run.subject / run.floor, 1.15);

    const double program_instructions = bench::instructions(program, typical);
    const double floor_instructions = bench::instructions(floor_run, typical);
    row("typical run, instructions", count(program_instructions), count(floor_instructions),
        program_instructions / floor_instructions, 1.5);

    const bench::pair_of_medians spaces = bench::interleaved_medians({program}, {floor_scan}, white_space, 15);
    row("256 MiB of white space, wall time", milliseconds(spaces.subject), milliseconds(spaces.floor),
        spaces.subject / spaces.floor, 3.0);

    const bench::pair_of_medians digits = bench::interleaved_medians({program}, {floor_scan}, number, 15);
    row("one 256 MiB number, wall time", milliseconds(digits.subject), milliseconds(digits.floor),
        digits.subject / digits.floor, 4.0);

    const long large_peak = bench::peak_resident_kib(program, white_space);
    const long small_peak = bench::peak_resident_kib(program, tiny);
    const long growth = large_peak - small_peak;
    const bool memory_held = growth <= 64;
    all_held = all_held && memory_held;
    std::printf("| %-44s | %11ld KiB | %11ld KiB | %+7ld | %7d | %-6s |\n",
                "peak memory, 256 MiB input less 6-byte input", large_peak, small_peak, growth, 64,
                memory_held ? "holds" : "MISSED");

    const std::string reader_heading =
        "reader in-process, 4 MiB in " + std::to_string(platform::posix::input_block_size / 1024) + " KiB blocks";
    std::printf("\n| %-44s | %14s |\n", reader_heading.c_str(), "throughput");
    std::printf("|%s|%s|\n", std::string(46, '-').c_str(), std::string(16, '-').c_str());
    for (const bench::throughput& figure : bench::reader_throughputs()) {
        std::printf("| %-44s | %10.2f GB/s |\n", figure.input.c_str(), figure.bytes_per_second / 1e9);
    }
    std::printf("\nThe memory row's ratio column is the growth in KiB, and its target is in KiB.\n");
    return all_held ? 0 : 1;
}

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
#include "support/wine.h"

namespace {

constexpr std::size_t large = std::size_t{256} << 20;

// An input file: size bytes of unit over and over, then tail.
struct input_recipe {
    const char* name;
    std::string unit;
    std::size_t size;
    std::string tail;
};

// Writes the input file unless one of its size is there already, and
// returns its path.
std::string input_file(const input_recipe& recipe) {
    std::string path = std::string(LUVUT_BENCH_DIR) + "/" + recipe.name;
    struct stat status {};
    if (::stat(path.c_str(), &status) == 0 &&
        static_cast<std::size_t>(status.st_size) == recipe.size + recipe.tail.size()) {
        return path;
    }
    std::string block;
    while (block.size() < (1U << 20)) {
        block += recipe.unit;
    }
    block.resize(1U << 20);
    std::ofstream file(path, std::ios::binary);
    for (std::size_t written = 0; written < recipe.size; written += block.size()) {
        file.write(block.data(), static_cast<std::streamsize>(std::min(block.size(), recipe.size - written)));
    }
    file << recipe.tail;
    return path;
}

bool all_held = true;

std::string formatted(const char* format, double value) {
    char text[48];
    static_cast<void>(std::snprintf(text, sizeof text, format, value));
    return text;
}

void print_row(const std::string& figure, const std::string& luvut, const std::string& floor, const std::string& ratio,
               const std::string& target, const std::string& verdict) {
    std::printf("| %-44s | %14s | %18s | %8s | %9s | %-7s |\n", figure.c_str(), luvut.c_str(), floor.c_str(),
                ratio.c_str(), target.c_str(), verdict.c_str());
}

const char* judged(bool held) {
    all_held = all_held && held;
    return held ? "holds" : "MISSED";
}

// A figure whose ratio to its floor must stay within target.
void print_ratio(const char* figure, double luvut, double floor, const char* unit_format, double target) {
    const double ratio = luvut / floor;
    print_row(figure, formatted(unit_format, luvut), formatted(unit_format, floor), formatted("%.2f", ratio),
              formatted("<= %.2f", target), judged(ratio <= target));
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
    const std::string floor_kernel = LUVUT_FLOOR_KERNEL;
    const std::string floor_scan = LUVUT_FLOOR_SCAN;

    const std::string typical = input_file({"typical.txt", "7\n2\n5\n", 6, ""});
    const std::string tiny = input_file({"tiny.txt", "1 2 3\n", 6, ""});
    const std::string white_space = input_file({"white-space.txt", " \t\r\n", large, "7 2 5\n"});
    const std::string number = input_file({"number.txt", "1234567890", large, " 2 5\n"});

    std::printf("Measured on %s.\n\n", machine().c_str());
    print_row("figure (medians)", "luvut", "floor", "ratio", "target", "");
    print_row(std::string(44, '-'), std::string(14, '-'), std::string(18, '-'), std::string(8, '-'),
              std::string(9, '-'), std::string(7, '-'));

    // The kernel's floor makes only the run's four system calls; the C floor
    // does the same through glibc's static start-up, as luvut once did.
    const std::vector<double> run = bench::interleaved_medians({{program}, {floor_kernel}, {floor_run}}, typical, 400);
    print_ratio("typical run, wall time", run[0] * 1e3, run[1] * 1e3, "%.3f ms", 1.15);
    print_row("typical run, wall time, glibc's floor", formatted("%.3f ms", run[0] * 1e3),
              formatted("%.3f ms", run[2] * 1e3), formatted("%.2f", run[0] / run[2]), "-", "");

    print_ratio("typical run, instructions", bench::instructions(program, typical),
                bench::instructions(floor_run, typical), "%.0f", 1.5);

    const std::vector<double> spaces = bench::interleaved_medians({{program}, {floor_scan}}, white_space, 15);
    print_ratio("256 MiB of white space, wall time", spaces[0] * 1e3, spaces[1] * 1e3, "%.1f ms", 3.0);

    const std::vector<double> digits = bench::interleaved_medians({{program}, {floor_scan}}, number, 15);
    print_ratio("one 256 MiB number, wall time", digits[0] * 1e3, digits[1] * 1e3, "%.1f ms", 4.0);

    // Under wine the floor is a program built like luvut.exe that only asks,
    // reads and answers; wine's own start dominates both.
    const std::vector<std::string> windows = test_support::under_wine(LUVUT_WINDOWS_PROGRAM);
    if (const std::string why_not = test_support::prepare_wine(); why_not.empty()) {
        const std::vector<double> start =
            bench::interleaved_medians({windows, test_support::under_wine(LUVUT_WINDOWS_FLOOR)}, typical, 40);
        print_ratio("Windows typical run under wine, wall time", start[0] * 1e3, start[1] * 1e3, "%.1f ms", 1.15);
    } else {
        print_row("Windows typical run under wine, wall time", "-", "-", "-", "<= 1.15", "skipped: " + why_not);
    }

    // The floor here is luvut itself on a 6-byte input, and the figure is
    // the growth over it.
    const long large_peak = bench::peak_resident_kib(program, white_space);
    const long small_peak = bench::peak_resident_kib(program, tiny);
    const long growth = large_peak - small_peak;
    print_row("peak memory, 256 MiB input less 6-byte input", std::to_string(large_peak) + " KiB",
              std::to_string(small_peak) + " KiB (6 B)", std::to_string(growth) + " KiB", "<= 64 KiB",
              judged(growth <= 64));

    // The reader's throughput has no floor and no target: it is there to
    // show where the time of a long input goes.
    for (const bench::throughput& figure : bench::reader_throughputs()) {
        print_row("reader in-process: " + figure.input, formatted("%.2f GB/s", figure.bytes_per_second / 1e9), "-", "-",
                  "-", "");
    }
    std::printf("\nThe reader runs in-process on 4 MiB held in memory, in %zu KiB blocks.\n",
                platform::posix::input_block_size / 1024);
    return all_held ? 0 : 1;
}

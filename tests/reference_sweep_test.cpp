// Random inputs, made of the pieces that numbers and their surroundings are
// made of, through the whole program against the reference model: in
// process over the platform double, cut into random blocks with output a
// device or not, and as the built program.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "double/escaped.h"
#include "double/program.h"
#include "double/reference.h"
#include "support/process.h"

namespace {

using test_support::escaped;
using test_support::reference_program;

std::string random_input(std::mt19937& random) {
    static const char* const pieces[] = {
        "0",  "1",    "7",  "8",  "9",  "12", "255", "32767", "32768", "65535",  "65536", "4294967297",
        "-",  "+",    "0x", "0X", "a",  "F",  "g",   "010",   "08",    "0x7fff", " ",     "\t",
        "\n", "\r\n", "\r", "\v", "\f", "x",  ".",   "\xe4",  "\0",    "\x1a",
    };
    std::uniform_int_distribution<std::size_t> piece(0, std::size(pieces) - 1);
    std::uniform_int_distribution<std::size_t> count(0, 12);
    std::uniform_int_distribution<int> long_run(0, 9);
    std::uniform_int_distribution<std::size_t> run_length(30, 300);
    std::string input;
    for (std::size_t n = count(random); n != 0; --n) {
        const char* chosen = pieces[piece(random)];
        // "\0" is one byte, though strlen says none.
        input += *chosen == '\0' ? std::string(1, '\0') : std::string(chosen);
        if (long_run(random) == 0) {
            input += std::string(run_length(random), "9 0\t"[piece(random) % 4]);
        }
    }
    return input;
}

std::vector<std::string> random_blocks(const std::string& input, std::mt19937& random) {
    std::uniform_int_distribution<std::size_t> size(1, 80);
    std::vector<std::string> blocks;
    for (std::size_t at = 0; at < input.size();) {
        const std::size_t taken = std::min(size(random), input.size() - at);
        blocks.push_back(input.substr(at, taken));
        at += taken;
    }
    return blocks;
}

TEST(reference_sweep, the_program_in_process) {
    // A fixed seed keeps every failure reproducible.
    std::mt19937 random(20261222);  // NOLINT(cert-msc32-c,cert-msc51-cpp)
    std::bernoulli_distribution device(0.5);
    int failures = 0;
    for (int i = 0; i < 20000 && failures < 5; ++i) {
        const std::string input = random_input(random);
        const std::string got = test_support::run_on_double(random_blocks(input, random), device(random));
        const std::string want = reference_program(input);
        EXPECT_EQ(got, want) << "input \"" << escaped(input) << "\"";
        failures += got == want ? 0 : 1;
    }
}

TEST(reference_sweep, the_built_program) {
    std::mt19937 random(1222);  // NOLINT(cert-msc32-c,cert-msc51-cpp)
    int failures = 0;
    for (int i = 0; i < 300 && failures < 5; ++i) {
        const std::string input = random_input(random);
        const test_support::run_result result = test_support::run_program(input);
        const std::string want = reference_program(input);
        EXPECT_EQ(result.output, want) << "input \"" << escaped(input) << "\"";
        EXPECT_TRUE(test_support::exited_with_zero(result.status));
        failures += result.output == want ? 0 : 1;
    }
}

}  // namespace

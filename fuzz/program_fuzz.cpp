// Fuzzes the whole program in-process against the platform layer's double:
// the bytes written are the same whether output is a character device or
// not, they are the three prompts and a result line in ascending order, and
// they are what the reference model says.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "check.h"
#include "double/fake_platform.h"
#include "double/program.h"
#include "double/reference.h"

namespace {

// Parses a number as the program writes it: an optional "-" and decimal
// digits without leading zeros, within -32768 to 32767. Advances at.
bool parse_written_number(const std::string& text, std::size_t& at, long& number) {
    const std::size_t first = at;
    if (at < text.size() && text[at] == '-') {
        ++at;
    }
    const std::size_t digits = at;
    while (at < text.size() && text[at] >= '0' && text[at] <= '9') {
        ++at;
    }
    if (at == digits || at - digits > 5 || (text[digits] == '0' && at - digits > 1)) {
        return false;
    }
    number = std::strtol(text.substr(first, at - first).c_str(), nullptr, 10);
    return number >= -32768 && number <= 32767 && text.substr(first, at - first) != "-0";
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string input(reinterpret_cast<const char*>(data), size);
    const std::string on_device = test_support::run_on_double({input}, true);
    const std::string on_file = test_support::run_on_double(fake_platform::blocks_of(input, 3), false);
    check(on_device == on_file, "a device and a file get the same bytes", input);

    const std::string head = test_support::program_output("");
    check(on_file.compare(0, head.size(), head) == 0, "the prompts and the label come first", input);
    std::size_t at = head.size();
    long numbers[3] = {};
    for (int i = 0; i < 3; ++i) {
        if (i > 0) {
            check(at < on_file.size() && on_file[at] == ' ', "single blanks between the numbers", input);
            ++at;
        }
        check(parse_written_number(on_file, at, numbers[i]), "each number written as a 16-bit decimal", input);
    }
    check(at == on_file.size(), "nothing after the last number", input);
    check(numbers[0] <= numbers[1] && numbers[1] <= numbers[2], "the numbers in ascending order", input);
    check(on_file == test_support::reference_program(input), "the output agrees with the reference", input);
    return 0;
}

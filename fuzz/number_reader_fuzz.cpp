// Fuzzes the number reader with arbitrary bytes, cut into blocks where the
// fuzzer chooses, against the reference model.
//
// The fuzz input's first byte, modulo 8, is how many cuts there are; each of
// the next that many bytes places one cut, in 256ths of the text; the rest
// is the text on standard input.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "check.h"
#include "double/fake_platform.h"
#include "double/read_number.h"
#include "double/reference.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) {
        return 0;
    }
    const std::size_t cut_count = data[0] % 8;
    if (size < 1 + cut_count) {
        return 0;
    }
    const std::string text(reinterpret_cast<const char*>(data) + 1 + cut_count, size - 1 - cut_count);
    std::vector<std::size_t> cuts{0, text.size()};
    for (std::size_t i = 0; i < cut_count; ++i) {
        cuts.push_back(data[1 + i] * text.size() / 256);
    }
    std::sort(cuts.begin(), cuts.end());
    std::vector<std::string> blocks;
    for (std::size_t i = 1; i < cuts.size(); ++i) {
        if (cuts[i] > cuts[i - 1]) {
            blocks.push_back(text.substr(cuts[i - 1], cuts[i] - cuts[i - 1]));
        }
    }

    const test_support::read_result whole = test_support::read_number(text);
    check(whole == test_support::reference_read(text), "the read agrees with the reference", text);
    check(!whole.failed || whole.value == test_support::sentinel, "a failed read stores nothing", text);
    check(test_support::read_number(blocks) == whole, "the cuts chosen make no difference", text);
    check(test_support::read_number(fake_platform::blocks_of(text, 1)) == whole, "one byte a block makes no difference",
          text);
    return 0;
}

// Fuzzes the number reader with arbitrary bytes, cut into blocks where the
// fuzzer chooses, against a model built on the C library's strtoll.
//
// The fuzz input's first byte, modulo 8, is how many cuts there are; each of
// the next that many bytes places one cut, in 256ths of the text; the rest
// is the text on standard input.
#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "check.h"
#include "double/fake_platform.h"
#include "double/read_number.h"

namespace {

using test_support::read_result;

std::int16_t low_16_bits(std::uint32_t value) { return static_cast<std::int16_t>(static_cast<std::uint16_t>(value)); }

// The value of the digits in [first, last) of base, modulo 2^16, however
// many there are.
std::uint32_t modulo_2_16(const std::string& text, std::size_t first, std::size_t last, unsigned base) {
    std::uint32_t value = 0;
    for (std::size_t i = first; i < last; ++i) {
        const auto c = static_cast<unsigned char>(std::tolower(static_cast<unsigned char>(text[i])));
        const unsigned digit = std::isdigit(c) != 0 ? c - unsigned{'0'} : c - unsigned{'a'} + 10;
        value = (value * base + digit) & 0xFFFF;
    }
    return value;
}

// What reading one number from raw must give, from the rules as written:
// text mode, then C white space and strtoll's own syntax, which agree with
// the reader's except where noted.
read_result model(const std::string& raw) {
    std::string text;
    for (const char c : raw) {
        if (c == '\x1a') {
            break;
        }
        if (c != '\r') {
            text += c;
        }
    }
    std::size_t start = 0;
    while (start < text.size() && std::isspace(static_cast<unsigned char>(text[start])) != 0) {
        ++start;
    }
    if (start == text.size()) {
        return {test_support::sentinel, true, ""};
    }
    const bool signed_ = text[start] == '-' || text[start] == '+';
    const std::size_t digits = start + (signed_ ? 1 : 0);
    // strtoll stops at a null byte, which the reader also stops at.
    const std::string subject = text.substr(start);
    char* end = nullptr;
    errno = 0;
    const long long converted = std::strtoll(subject.c_str(), &end, 0);
    const bool out_of_range = errno == ERANGE;
    const std::size_t stop = start + static_cast<std::size_t>(end - subject.c_str());
    if (stop == start) {
        // No number: the reader has taken the sign, if there was one.
        return {test_support::sentinel, true, text.substr(digits)};
    }
    const bool hexadecimal =
        text.size() > digits + 1 && text[digits] == '0' && (text[digits + 1] == 'x' || text[digits + 1] == 'X');
    if (hexadecimal && stop == digits + 1) {
        // strtoll reads 0x with no hexadecimal digit as 0 and stops at the
        // x; the reader fails after the x.
        return {test_support::sentinel, true, text.substr(digits + 2)};
    }
    auto value = static_cast<std::uint32_t>(static_cast<unsigned long long>(converted));
    if (out_of_range) {
        const unsigned base = hexadecimal ? 16 : text[digits] == '0' ? 8 : 10;
        const std::size_t first = digits + (hexadecimal ? 2 : 0);
        value = modulo_2_16(text, first, stop, base);
        if (text[start] == '-') {
            value = 0U - value;
        }
    }
    return {low_16_bits(value), false, text.substr(stop)};
}

}  // namespace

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

    const read_result whole = test_support::read_number(text);
    check(whole == model(text), "the read agrees with the model", text);
    check(!whole.failed || whole.value == test_support::sentinel, "a failed read stores nothing", text);
    check(test_support::read_number(blocks) == whole, "the cuts chosen make no difference", text);
    check(test_support::read_number(fake_platform::blocks_of(text, 1)) == whole, "one byte a block makes no difference",
          text);
    return 0;
}

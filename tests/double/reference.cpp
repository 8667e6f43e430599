/*
 * Works out the expected results independently of the console reader, with strtoll as the model.
 * One read filters the raw input as text mode does, converts a number and hands back the unread
 * rest. The whole-program reference chains three such reads, each on the rest of the one before,
 * then sorts the numbers and adds the prompts.
 */
#include "double/reference.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace test_support {

namespace {

std::int16_t low_16_bits(std::uint32_t value) { return static_cast<std::int16_t>(static_cast<std::uint16_t>(value)); }

// The value of the digits in [first, last) of base, modulo 2^16, however
// many there are.
std::uint32_t modulo_2_16(const std::string& text, std::size_t first, std::size_t last, unsigned base) {
    std::uint32_t value = 0;
    for (std::size_t i = first; i < last; ++i) {
        const auto c = static_cast<unsigned char>(std::tolower(static_cast<unsigned char>(text[i])));
        const unsigned digit = std::isdigit(c) != 0 ? c - unsigned{'0'} : c - unsigned{'a'} + 10;
        // Masking at each step keeps the sum within 32 bits: at most 65535 * 16 + 15.
        value = (value * base + digit) & 0xFFFF;
    }
    return value;
}

}  // namespace

read_result reference_read(const std::string& raw) {
    std::string text;
    for (const char c : raw) {
        // Ctrl-Z ends the text for good: the rest returned stops there too, so a later read cannot
        // see past it.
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
    // Base 0 lets the prefix choose: 0x hexadecimal, 0 octal, else decimal. So 08 reads as 0 and
    // leaves the 8.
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
    // Only the low 16 bits are kept in the end: 70000 becomes 4464.
    auto value = static_cast<std::uint32_t>(static_cast<unsigned long long>(converted));
    // strtoll clamps a number beyond 64 bits but still passes all its digits, so the low bits are
    // worked out again from the text up to stop.
    if (out_of_range) {
        const unsigned base = hexadecimal ? 16 : text[digits] == '0' ? 8 : 10;
        const std::size_t first = digits + (hexadecimal ? 2 : 0);
        value = modulo_2_16(text, first, stop, base);
        if (text[start] == '-') {
            // Unsigned negation wraps, which keeps the low bits right: 1 becomes 0xFFFF, stored as
            // -1.
            value = 0U - value;
        }
    }
    return {low_16_bits(value), false, text.substr(stop)};
}

std::string program_output(const std::string& numbers) {
    return "Anna 1. luku >Anna 2. luku >Anna 3. luku >Luvut: " + numbers;
}

std::string reference_program(const std::string& input) {
    std::int16_t numbers[3] = {0, 0, 0};
    std::string rest = input;
    for (std::int16_t& number : numbers) {
        const read_result read = reference_read(rest);
        // A failed read ends the reading, and the numbers not yet read stay 0: "5 x" gives 0 0 5.
        if (read.failed) {
            break;
        }
        number = read.value;
        rest = read.rest;
    }
    std::sort(std::begin(numbers), std::end(numbers));
    return program_output(std::to_string(numbers[0]) + " " + std::to_string(numbers[1]) + " " +
                          std::to_string(numbers[2]));
}

}  // namespace test_support

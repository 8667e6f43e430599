// The number reader: syntax, bases, wrapping, failure and what it leaves
// unread.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "double/fake_platform.h"
#include "double/read_number.h"

using test_support::read_number;
using test_support::read_result;
using test_support::sentinel;

namespace {

struct reader_case {
    std::string input;
    // The number read, or nothing when the read must fail and store nothing.
    std::optional<std::int16_t> value;
    // What stays unread, after text mode.
    std::string rest;
    const char* why;
};

void PrintTo(const reader_case& c, std::ostream* os) { *os << c.why; }

read_result expected(const reader_case& c) { return {c.value.value_or(sentinel), !c.value.has_value(), c.rest}; }

const std::string ctrl_z = "\x1a";
const std::string latin_1_a_umlaut = "\xe4";
const std::string null_byte(1, '\0');

const reader_case reader_cases[] = {
    // White space and signs.
    {" \t\n\v\f 42", 42, "", "every white space byte is skipped"},
    {"+7", 7, "", "a plus sign"},
    {"-7", -7, "", "a minus sign"},
    {"- 5", {}, " 5", "nothing may stand between the sign and the number"},
    {"+-5", {}, "-5", "a second sign is not a digit"},
    {"-", {}, "", "a lone sign at the end of input"},
    {"", {}, "", "empty input"},
    {" \n\t ", {}, "", "only white space"},
    // Decimal, and what ends it.
    {"0", 0, "", "zero at the end of input"},
    {"0\n", 0, "\n", "zero before a line end"},
    {"12abc", 12, "abc", "a letter ends the number and stays unread"},
    {"1.5", 1, ".5", "a full stop ends the number"},
    {"9/", 9, "/", "the byte below 0 is no digit"},
    {"9:", 9, ":", "the byte above 9 is no digit"},
    {"/5", {}, "/5", "the byte below 0 cannot start a number"},
    {":5", {}, ":5", "the byte above 9 cannot start a number"},
    {"a", {}, "a", "a hexadecimal letter needs 0x"},
    {latin_1_a_umlaut + "5", {}, latin_1_a_umlaut + "5", "a byte above 0x7F is no digit"},
    // Octal.
    {"010", 8, "", "a leading 0 means octal"},
    {"007", 7, "", "several leading zeros"},
    {"017", 15, "", "octal 17"},
    {"-010", -8, "", "a signed octal number"},
    {"08", 0, "8", "8 ends an octal number and stays unread"},
    {"09", 0, "9", "9 ends an octal number and stays unread"},
    {"0778", 63, "8", "8 after octal digits"},
    {"0777777777777", -1, "", "octal beyond 32 bits wraps"},
    // Hexadecimal.
    {"0x1F", 31, "", "0x with upper-case digits"},
    {"0X1f", 31, "", "0X with lower-case digits"},
    {"0x1f", 31, "", "0x with lower-case digits"},
    {"-0x10", -16, "", "a signed hexadecimal number"},
    {"0xAbCdEf", -12817, "", "every hexadecimal letter, both cases"},
    {"0x123456789abcdef", -12817, "", "hexadecimal beyond 32 bits wraps"},
    {"0xFFFFFFFF1", -15, "", "only the low bits count"},
    {"0x1g", 1, "g", "g ends a hexadecimal number"},
    {"0x ", {}, " ", "no hexadecimal digit after 0x"},
    {"0xg", {}, "g", "g is no hexadecimal digit"},
    {"0xG", {}, "G", "G is no hexadecimal digit"},
    {"0x@", {}, "@", "the byte below A is no digit"},
    {"0x`", {}, "`", "the byte below a is no digit"},
    {"0x", {}, "", "0x at the end of input"},
    {"0x" + ctrl_z + "1", {}, "", "0x before Ctrl-Z"},
    // Reduction to 16 bits.
    {"32767", 32767, "", "the largest number"},
    {"32768", -32768, "", "one more wraps to the smallest"},
    {"-32768", -32768, "", "the smallest number"},
    {"-32769", 32767, "", "one less wraps to the largest"},
    {"40000", -25536, "", "40000 is held as a negative number"},
    {"65536", 0, "", "2^16 wraps to 0"},
    {"99999", -31073, "", "a five-digit number beyond the range"},
    {"4294967297", 1, "", "2^32 + 1 wraps to 1"},
    {"12345678901234567890", 2770, "", "twenty digits"},
    {"-98765432109876543210 7", -32490, " 7", "a long negative number"},
    {std::string(40, '9'), -1, "", "forty nines"},
    {"7" + std::string(99, '0') + "12345 8", 12345, " 8", "a digit followed by 32 or more others counts for nothing"},
    {"31415926535897932384626433832795028841971693993751058209749445923078164062862089986280348253421170679", -4105, "",
     "a hundred digits of pi"},
    {"-" + std::string(200, '9') + "x", 1, "x", "a long negative run ends at a letter"},
    {"3141592653589793238462643383279502884197169399375105820974944592", -28336, "", "exactly 64 digits"},
    {"3141592653589793238462643383279502884197169399375105820974944592 1", -28336, " 1", "64 digits and a blank"},
    {std::string(150, ' ') + "\t\n\v\f" + std::string(70, '\n') + "5", 5, "", "a long stretch of white space"},
    // Text mode.
    {"\r\n12\r\n", 12, "\n", "carriage returns are dropped"},
    {"1\r2", 12, "", "even inside a number"},
    {"-\r5", -5, "", "and between the sign and the digits"},
    {"0\rx\r1\rf", 31, "", "and inside a prefix"},
    {"1234567\r890123456", -17728, "", "and inside a long run of digits"},
    {std::string(50, '1') + "\r" + std::string(50, '2'), -7282, "", "and inside a run of a hundred digits"},
    {std::string(100, ' ') + "\r\n" + std::string(100, ' ') + "7", 7, "", "and inside long white space"},
    {ctrl_z + "5", {}, "", "Ctrl-Z first ends the input"},
    {"5" + ctrl_z + "7", 5, "", "Ctrl-Z ends a number and the input"},
    {" " + ctrl_z + " 5", {}, "", "Ctrl-Z in the white space ends the input"},
    {null_byte + "5", {}, null_byte + "5", "a null byte is no white space"},
};

class reader_table : public testing::TestWithParam<reader_case> {};

TEST_P(reader_table, reads_as_expected) {
    const reader_case& c = GetParam();
    EXPECT_EQ(read_number(c.input), expected(c));
}

// However the input is cut into blocks, the reader sees the same
// characters and so reads the same number and leaves the same rest.
TEST_P(reader_table, reads_the_same_across_block_boundaries) {
    const reader_case& c = GetParam();
    const read_result whole = expected(c);
    EXPECT_EQ(read_number(fake_platform::blocks_of(c.input, 1)), whole) << "one byte a block";
    for (std::size_t cut = 1; cut < c.input.size(); ++cut) {
        EXPECT_EQ(read_number(std::vector{c.input.substr(0, cut), c.input.substr(cut)}), whole) << "cut at " << cut;
    }
}

INSTANTIATE_TEST_SUITE_P(number_reader, reader_table, testing::ValuesIn(reader_cases));

// Each byte value as the first character, followed by "5 ": the byte's
// class alone decides what happens.
TEST(number_reader, every_first_byte) {
    for (int b = 0; b < 256; ++b) {
        const char first = static_cast<char>(b);
        const std::string input = std::string(1, first) + "5 ";
        const bool skipped = b == '\t' || b == '\n' || b == '\v' || b == '\f' || b == '\r' || b == ' ';
        read_result want{sentinel, true, input};  // no number starts with b
        if (b == 0x1A) {
            want = {sentinel, true, ""};  // Ctrl-Z ends the input
        } else if (b == '-') {
            want = {-5, false, " "};
        } else if (skipped || b == '+' || b == '0') {
            want = {5, false, " "};  // white space or CR, a sign, or octal 05
        } else if (b >= '1' && b <= '9') {
            want = {static_cast<std::int16_t>((b - '0') * 10 + 5), false, " "};
        }
        EXPECT_EQ(read_number(input), want) << "first byte " << b;
    }
}

// The value of a run of decimal digits, worked out modulo 2^16 one digit at
// a time, however long the run.
std::int16_t decimal_value(const std::string& digits) {
    unsigned value = 0;
    for (const char digit : digits) {
        value = (value * 10 + static_cast<unsigned>(digit - '0')) & 0xFFFFU;
    }
    return static_cast<std::int16_t>(static_cast<std::uint16_t>(value));
}

// before, then the byte b, then after.
std::string with_byte_between(const std::string& before, int b, const std::string& after) {
    std::string text = before;
    text += static_cast<char>(b);
    return text.append(after);
}

bool is_white_space(int b) { return b == '\t' || b == '\n' || b == '\v' || b == '\f' || b == '\r' || b == ' '; }

// Each byte value in the middle of a stretch of white space long enough to
// be scanned many bytes at a time: only white space may be skipped.
TEST(number_reader, every_byte_inside_long_white_space) {
    const std::string before(30, ' ');
    const std::string after(40, ' ');
    for (int b = 0; b < 256; ++b) {
        const std::string input = with_byte_between(before, b, after + "5");
        read_result want{sentinel, true, input.substr(before.size())};  // no number starts with b
        if (is_white_space(b)) {
            want = {5, false, ""};
        } else if (b == 0x1A) {
            want = {sentinel, true, ""};
        } else if (b == '+' || b == '-') {
            want = {sentinel, true, after + "5"};
        } else if (b >= '0' && b <= '9') {
            want = {static_cast<std::int16_t>(b - '0'), false, after + "5"};
        }
        EXPECT_EQ(read_number(input), want) << "byte " << b;
    }
}

// Each byte value in the middle of a run of digits long enough to be
// scanned many bytes at a time: only digits may be taken.
TEST(number_reader, every_byte_inside_a_long_run_of_digits) {
    const std::string before = "271828182845904523536028747135266249";
    const std::string after = "7757247093699959574966967627724076630353";
    for (int b = 0; b < 256; ++b) {
        const std::string input = with_byte_between(before, b, after);
        read_result want{decimal_value(before), false, input.substr(before.size())};
        if (b >= '0' && b <= '9') {
            want = {decimal_value(input), false, ""};
        } else if (b == '\r') {
            want = {decimal_value(before + after), false, ""};
        } else if (b == 0x1A) {
            want.rest = "";
        }
        EXPECT_EQ(read_number(input), want) << "byte " << b;
    }
}

}  // namespace

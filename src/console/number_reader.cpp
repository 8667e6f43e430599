// The number reader: seven steps, one function each where there is a choice
// to make, in the order operator>> takes them.
#include "console/number_reader.h"

#include "console/character_class.h"
#include "console/vector_scan.h"
#include "steps/steps.h"

namespace console {

namespace {

using character::digit_value;

bool next_is_digit(input_stream& in, unsigned base) {
    const int c = in.peek();
    return c != input_stream::end_of_input && digit_value(static_cast<unsigned char>(c)) < base;
}

// Takes white space. False when the input ends first.
bool skip_white_space(input_stream& in) {
    in.take_while([](const unsigned char* p, const unsigned char* end) {
        p = vector_scan::skip_white_space(p, end);
        while (p != end && character::is_white_space(*p)) {
            ++p;
        }
        return p;
    });
    return in.peek() != input_stream::end_of_input;
}

// Takes a "+" or "-" if one stands next. True when it was "-".
bool take_sign(input_stream& in) {
    const int c = in.peek();
    if (c != '-' && c != '+') {
        return false;
    }
    in.take();
    return c == '-';
}

// Takes the prefix that chooses the base and returns the base: 10 with no
// prefix, 8 after a leading 0, 16 after 0x or 0X. Returns 0 when no digit of
// the base can follow, leaving the offending character unread. A 0 followed
// by no octal digit is a whole number, 0, and what follows it stays unread.
unsigned take_base_prefix(input_stream& in) {
    if (in.peek() != '0') {
        return next_is_digit(in, 10) ? 10 : 0;
    }
    in.take();
    const int c = in.peek();
    if (c != 'x' && c != 'X') {
        return 8;
    }
    in.take();
    return next_is_digit(in, 16) ? 16 : 0;
}

// Takes the digits of base for as long as they come and returns their
// value. The value wraps modulo 2^32, in unsigned arithmetic, which is
// defined; only its low 16 bits are kept in the end.
std::uint32_t take_digits(input_stream& in, unsigned base) {
    std::uint32_t value = 0;
    in.take_while([&value, base](const unsigned char* p, const unsigned char* end) {
        if (base == 10) {
            p = vector_scan::skip_decimal_digits(p, end, value);
        }
        while (p != end && digit_value(*p) < base) {
            value = value * base + digit_value(*p);
            ++p;
        }
        return p;
    });
    return value;
}

// Applies the sign in 32-bit two's complement and keeps the low 16 bits as
// a signed number: the written value reduced modulo 65536 into -32768 to
// 32767. So 40000 becomes -25536, 65536 becomes 0 and -32769 becomes 32767.
std::int16_t to_number(std::uint32_t magnitude, bool negative) {
    const std::uint32_t value = negative ? 0U - magnitude : magnitude;
    return static_cast<std::int16_t>(static_cast<std::uint16_t>(value));
}

}  // namespace

input_stream& operator>>(input_stream& in, std::int16_t& target) {
    using steps::step;
    if (in.failed()) {
        NOTE_STEP(steps::note(step::returned_at_once));
        return in;
    }
    in.tied().flush();
    if (!skip_white_space(in)) {
        NOTE_STEP(steps::note(step::input_ended));
        in.set_failed();
        return in;
    }
    NOTE_STEP(steps::note(step::skipped_white_space));
    const bool negative = take_sign(in);
    NOTE_STEP(steps::note(step::took_sign, negative));
    const unsigned base = take_base_prefix(in);
    if (base == 0) {
        NOTE_STEP(steps::note(step::found_no_digit));
        in.set_failed();
        return in;
    }
    NOTE_STEP(steps::note(step::chose_base, base));
    const std::uint32_t magnitude = take_digits(in, base);
    NOTE_STEP(steps::note(step::took_digits, magnitude));
    target = to_number(magnitude, negative);
    NOTE_STEP(steps::note(step::stored, static_cast<std::uint16_t>(target)));
    return in;
}

}  // namespace console

// The console streams over the fake platform: text mode at block level, the
// end of input, when output is written out, and how numbers are written.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/number_reader.h"
#include "double/fake_platform.h"

namespace {

using strings = std::vector<std::string>;

class console_streams : public testing::Test {
protected:
    // Members are initialized in this order, so the fake is reset before any stream exists, and
    // out is there before in binds to it.
    fake_platform::state& platform = fake_platform::reset();
    console::output_stream out;
    console::input_stream in{out};
    std::int16_t number = 0;
};

TEST_F(console_streams, ctrl_z_ends_the_input_for_good) {
    // An octal escape takes at most three digits, so the 7 is a character of its own. Neither it
    // nor the second block may reach number, which keeps its 5.
    platform.input_blocks = {"5\0327\n", "9\n"};  // \032 is Ctrl-Z
    in >> number;
    EXPECT_EQ(number, 5);
    in >> number;
    EXPECT_TRUE(in.failed());
    EXPECT_EQ(number, 5);
    EXPECT_EQ(platform.read_calls, 1U) << "nothing after a Ctrl-Z is read";
}

TEST_F(console_streams, end_of_input_is_sticky) {
    platform.input_blocks = {"5"};
    in >> number;
    EXPECT_EQ(number, 5) << "the end of input straight after a digit is no failure";
    EXPECT_FALSE(in.failed());
    EXPECT_EQ(in.peek(), console::input_stream::end_of_input);
    EXPECT_EQ(in.peek(), console::input_stream::end_of_input);
    in >> number;
    EXPECT_TRUE(in.failed());
    // One read returns the block and one finds the end. The two peeks and the failed extraction
    // add none.
    EXPECT_EQ(platform.read_calls, 2U);
    EXPECT_EQ(platform.reads_after_end, 0) << "the platform is never asked again";
}

// Text mode drops carriage returns, so some blocks leave no characters at all. The stream must
// then read on: taking an empty block for the end would give 4, not 42.
TEST_F(console_streams, a_block_of_carriage_returns_is_no_end) {
    platform.input_blocks = {"\r", "\r\r", "4", "\r", "2\r\n"};
    in >> number;
    EXPECT_EQ(number, 42);
}

TEST_F(console_streams, numbers_on_one_line_need_one_read) {
    platform.input_blocks = {"5 3 9\n"};
    std::int16_t second = 0;
    std::int16_t third = 0;
    in >> number >> second >> third;
    EXPECT_EQ(number, 5);
    EXPECT_EQ(second, 3);
    EXPECT_EQ(third, 9);
    EXPECT_EQ(platform.read_calls, 1U);
}

TEST_F(console_streams, buffered_output_is_written_out_before_each_read) {
    platform.input_blocks = {"1\n", "2\n"};
    out << "first";
    EXPECT_TRUE(platform.calls.empty()) << "not a device: nothing is written yet";
    in >> number;
    out << "second" << number;
    in >> number;
    out << "third";
    // The text and the number inserted between two reads leave as one write, "second1". "third"
    // has no read after it, so it waits for the flush.
    EXPECT_EQ(platform.calls, (strings{"write:first", "read", "write:second1", "read"}));
    out.flush();
    EXPECT_EQ(platform.writes, (strings{"first", "second1", "third"}));
}

TEST_F(console_streams, output_is_written_out_even_when_input_is_buffered) {
    platform.input_blocks = {"1 2\n"};
    out << "a";
    in >> number;
    out << "b";
    in >> number;
    // The first read brought in both numbers, so the second needs no block, yet "b" still goes out
    // ahead of it.
    EXPECT_EQ(platform.calls, (strings{"write:a", "read", "write:b"}));
}

TEST_F(console_streams, unit_buffered_output_writes_every_insertion) {
    out.set_unit_buffered(true);
    out << "Luvut: " << std::int16_t{-5} << " " << std::int16_t{12};
    EXPECT_EQ(platform.writes, (strings{"Luvut: ", "-5", " ", "12"}));
}

// The first extraction writes "a", reads "x" and fails. Later ones return without touching the
// output, so "b" and "c" gather until the flush sends them together.
TEST_F(console_streams, nothing_is_written_out_once_reading_has_failed) {
    platform.input_blocks = {"x"};
    out << "a";
    in >> number;
    out << "b";
    in >> number;
    out << "c";
    in >> number;
    EXPECT_EQ(platform.calls, (strings{"write:a", "read"}));
    out.flush();
    EXPECT_EQ(platform.writes, (strings{"a", "bc"}));
}

TEST_F(console_streams, a_full_buffer_is_written_out) {
    std::string inserted;
    // Stops at the first multiple of ten above buffer_size, so the text overruns the buffer by one
    // to ten bytes, which stay behind for the flush.
    while (inserted.size() <= console::output_stream::buffer_size) {
        out << "0123456789";
        inserted += "0123456789";
    }
    ASSERT_EQ(platform.writes.size(), 1U) << "the buffer filled once";
    EXPECT_EQ(platform.writes[0].size(), console::output_stream::buffer_size);
    out.flush();
    EXPECT_EQ(fake_platform::output(), inserted);
}

TEST_F(console_streams, a_lasting_write_failure_drops_the_rest) {
    platform.output_fails = true;
    out << "a";
    out.flush();
    out << "b";
    out.flush();
    // The fake logs attempts, failed ones too, so a single entry shows that "b" was never offered.
    EXPECT_EQ(platform.calls, (strings{"write:a"}));
}

TEST_F(console_streams, a_short_write_is_continued_from_where_it_stopped) {
    platform.write_sizes = {3, 1, 2};
    out << "Anna 1. luku >";
    out.flush();
    // calls holds what each attempt offered, writes what was taken. After 3, 1 and 2 bytes the
    // listed sizes run out, and the fourth write takes the remaining 8.
    EXPECT_EQ(platform.calls,
              (strings{"write:Anna 1. luku >", "write:a 1. luku >", "write: 1. luku >", "write:. luku >"}));
    EXPECT_EQ(platform.writes, (strings{"Ann", "a", " 1", ". luku >"}));
}

TEST_F(console_streams, a_failure_after_short_writes_drops_the_rest) {
    // A disk that fills in the middle of the output: two short writes, then
    // nothing more is taken, and nothing more is tried.
    platform.write_sizes = {2, 3};
    // The failure starts only when the listed sizes are used up: 2 + 3 bytes let "Luvut" through,
    // and the third attempt takes nothing.
    platform.output_fails = true;
    out << "Luvut: 2 5 7";
    out.flush();
    out << "more";
    out.flush();
    EXPECT_EQ(platform.calls, (strings{"write:Luvut: 2 5 7", "write:vut: 2 5 7", "write:: 2 5 7"}));
    EXPECT_EQ(fake_platform::output(), "Luvut");
}

TEST_F(console_streams, numbers_are_written_in_decimal) {
    const struct {
        std::int16_t number;
        const char* text;
    } rows[] = {
        {0, "0"},       {7, "7"},         {10, "10"},         {-1, "-1"},         {-10, "-10"},
        {1000, "1000"}, {32767, "32767"}, {-32768, "-32768"}, {-25536, "-25536"},
    };
    for (const auto& row : rows) {
        fake_platform::reset();
        out << row.number;
        out.flush();
        EXPECT_EQ(fake_platform::output(), row.text);
    }
}

}  // namespace

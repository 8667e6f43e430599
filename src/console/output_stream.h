// The console's standard output stream.
//
// Output collects in a buffer and reaches the platform layer when the buffer
// is full, when it is flushed (before every read of standard input, and once
// when the program ends), or, on a character device, after every insertion,
// so that each prompt shows at once. Either way the same bytes arrive in the
// same order.
#pragma once

#include <cstddef>
#include <cstdint>

namespace console {

class output_stream {
public:
    // More than the program ever writes, so that its output is written out
    // only when it is flushed.
    static constexpr std::size_t buffer_size = 512;

    constexpr output_stream() = default;
    output_stream(const output_stream&) = delete;
    output_stream& operator=(const output_stream&) = delete;
    ~output_stream() = default;

    // On a unit-buffered stream every insertion is written out as soon as it
    // has been formatted.
    void set_unit_buffered(bool unit_buffered) { unit_buffered_ = unit_buffered; }

    // Writes a text as it stands, without its terminating null.
    template <std::size_t size>
    output_stream& operator<<(const char (&text)[size]) {
        insert(text, size - 1);
        return *this;
    }

    // Writes a number in decimal, with a "-" when it is negative and no
    // leading zeros, fill or "+".
    output_stream& operator<<(std::int16_t number);

    // Passes everything buffered to the platform layer.
    void flush();

private:
    void insert(const char* data, std::size_t size);

    char buffer_[buffer_size] = {};
    std::size_t used_ = 0;
    bool unit_buffered_ = false;
    // Set when the platform layer reports that output has failed for good;
    // all later output is dropped.
    bool failed_ = false;
};

}  // namespace console

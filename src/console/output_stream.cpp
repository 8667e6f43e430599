// Buffering and number formatting for the console's standard output.
#include "console/output_stream.h"

#include "platform/platform.h"

namespace console {

// The one write loop of every host: a short write is continued from where it
// stopped, and a lasting failure is remembered, so that the caller never sees
// output half written and later output is dropped.
void output_stream::flush() {
    const char* const end = buffer_ + used_;
    for (const char* data = buffer_; data != end && !failed_;) {
        const std::size_t written = platform::write_some_output(data, static_cast<std::size_t>(end - data));
        failed_ = written == 0;
        data += written;
    }
    used_ = 0;
}

void output_stream::insert(const char* data, std::size_t size) {
    for (const char* const end = data + size; data != end; ++data) {
        if (used_ == buffer_size) {
            flush();
        }
        buffer_[used_++] = *data;
    }
    if (unit_buffered_) {
        flush();
    }
}

output_stream& output_stream::operator<<(std::int16_t number) {
    // The number is widened with its sign to 32 bits; its magnitude then
    // always fits, even for -32768.
    const std::int32_t wide = number;
    auto magnitude = static_cast<std::uint32_t>(wide);
    if (wide < 0) {
        magnitude = 0U - magnitude;
    }
    char text[sizeof "-2147483648"];
    char* first = text + sizeof text;
    do {
        *--first = static_cast<char>('0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude != 0);
    if (wide < 0) {
        *--first = '-';
    }
    insert(first, static_cast<std::size_t>(text + sizeof text - first));
    return *this;
}

}  // namespace console

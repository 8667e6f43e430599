// Reading one whole number from the console into a 16-bit variable.
//
// This is the header the program includes: it brings the console streams
// cin and cout along with the reader.
#pragma once

#include <cstdint>

#include "console/input_stream.h"
#include "console/streams.h"

namespace console {

// Reads one number into target: white space, an optional sign, then digits
// in the base that the number's prefix chooses (decimal; octal after a
// leading 0; hexadecimal after 0x or 0X), reduced to 16 bits. The character
// that ends the number stays unread. Finding no number sets the fail state
// and leaves target unchanged, and once the fail state is set every read
// returns at once. Before waiting for input, pending output is written out.
input_stream& operator>>(input_stream& in, std::int16_t& target);

}  // namespace console

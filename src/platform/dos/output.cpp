// Standard output on MS-DOS: handle 1, written with INT 21h AH=40h, and
// asked whether it is a character device with AX=4400h.
#include "platform/dos/dos_call.h"
#include "platform/platform.h"

namespace platform {

std::size_t write_some_output(const char* data, std::size_t size) {
    const dos::call_result written = dos::int21(0x4000, 1, static_cast<std::uint16_t>(size), data);
    // A write that fails, or that writes nothing (a full disk), ends the
    // output.
    return written.failed ? 0 : written.ax;
}

bool output_is_device() {
    const dos::call_result info = dos::int21(0x4400, 1, 0, nullptr);
    constexpr std::uint16_t character_device = 0x80;
    return !info.failed && (info.dx & character_device) != 0;
}

}  // namespace platform

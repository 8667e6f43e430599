// Standard input on MS-DOS: handle 0, read with INT 21h AH=3Fh. DOS hands the
// bytes over raw; the console streams apply text mode.
#include "platform/dos/dos_call.h"
#include "platform/platform.h"

namespace platform {

input_block read_input() {
    static unsigned char buffer[8 * 1024];
    const dos::call_result read = dos::int21(0x3F00, 0, sizeof buffer, buffer);
    // A failed read counts as the end of input, as on every host.
    if (read.failed) {
        return {};
    }
    return {buffer, buffer + read.ax};
}

}  // namespace platform

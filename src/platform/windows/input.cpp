// Standard input on Windows: ReadFile on the standard input handle. At the
// console a read returns one typed line with its CR LF, and a Ctrl-Z typed
// there arrives as the byte 0x1A (or as a read of nothing); the console
// streams apply text mode either way.
#include "platform/windows/windows_api.h"

#include "platform/platform.h"

namespace platform {

input_block read_input() {
    static unsigned char buffer[32 * 1024];
    DWORD count = 0;
    // The end of a file or a pipe reads as nothing; a broken pipe, a handle
    // that is closed, missing or invalid, and every other failure count as
    // the end of input too, as on every host.
    if (::ReadFile(::GetStdHandle(STD_INPUT_HANDLE), buffer, sizeof buffer, &count, nullptr) == FALSE) {
        return {};
    }
    return {buffer, buffer + count};
}

}  // namespace platform

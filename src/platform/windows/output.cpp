// Standard output on Windows: WriteFile on the standard output handle, and
// GetFileType to tell a character device (the console, NUL) from a file or a
// pipe.
#include "platform/windows/windows_api.h"

#include "platform/platform.h"

namespace platform {

std::size_t write_some_output(const char* data, std::size_t size) {
    // The program never writes more than its output buffer at once, so size
    // always fits a DWORD.
    DWORD written = 0;
    // A failure (a pipe with no reader, a full disk, a closed, missing or
    // invalid handle), or a write that takes nothing, ends the output.
    if (::WriteFile(::GetStdHandle(STD_OUTPUT_HANDLE), data, static_cast<DWORD>(size), &written, nullptr) == FALSE) {
        return 0;
    }
    return written;
}

bool output_is_device() { return ::GetFileType(::GetStdHandle(STD_OUTPUT_HANDLE)) == FILE_TYPE_CHAR; }

}  // namespace platform

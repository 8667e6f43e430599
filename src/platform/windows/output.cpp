// Standard output on Windows: WriteFile on the standard output handle, and
// GetFileType to tell a character device (the console, NUL) from a file or a
// pipe.
#include <windows.h>

#include "platform/platform.h"

namespace platform {

bool write_output(const char* data, std::size_t size) {
    const HANDLE output = ::GetStdHandle(STD_OUTPUT_HANDLE);
    while (size != 0) {
        // The program never writes more than its output buffer at once, so
        // size always fits a DWORD.
        DWORD written = 0;
        // A failure (a pipe with no reader, a full disk, a closed, missing or
        // invalid handle), or a write that takes nothing, ends the output; a
        // short one is continued.
        if (::WriteFile(output, data, static_cast<DWORD>(size), &written, nullptr) == FALSE || written == 0) {
            return false;
        }
        data += written;
        size -= written;
    }
    return true;
}

bool output_is_device() { return ::GetFileType(::GetStdHandle(STD_OUTPUT_HANDLE)) == FILE_TYPE_CHAR; }

}  // namespace platform

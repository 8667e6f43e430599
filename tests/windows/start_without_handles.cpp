// start_without_handles.exe: starts a program with no standard handles, as a
// service or a scheduled task may start it, and exits with its exit status;
// 100 and up when that cannot be done. The first argument says how the
// handles are missing:
//
//   null      STARTF_USESTDHANDLES with all three handles NULL
//   invalid   STARTF_USESTDHANDLES with all three INVALID_HANDLE_VALUE
//   detached  DETACHED_PROCESS: no console, and so no console handles
//
// The second names the program. One that has not ended after ten seconds
// (waiting on a dialog box, say) is ended, with status 104.
#include "platform/windows/windows_api.h"

#include <cstring>

int main(int argc, char** argv) {
    if (argc != 3) {
        return 100;
    }
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    DWORD flags = 0;
    if (std::strcmp(argv[1], "null") == 0 || std::strcmp(argv[1], "invalid") == 0) {
        const HANDLE missing = std::strcmp(argv[1], "null") == 0 ? nullptr : INVALID_HANDLE_VALUE;
        startup.dwFlags = STARTF_USESTDHANDLES;
        startup.hStdInput = missing;
        startup.hStdOutput = missing;
        startup.hStdError = missing;
    } else if (std::strcmp(argv[1], "detached") == 0) {
        flags = DETACHED_PROCESS;
    } else {
        return 101;
    }
    PROCESS_INFORMATION process{};
    if (::CreateProcessA(argv[2], nullptr, nullptr, nullptr, FALSE, flags, nullptr, nullptr, &startup, &process) ==
        FALSE) {
        return 102;
    }
    constexpr DWORD ten_seconds = 10000;
    DWORD status = 103;
    if (::WaitForSingleObject(process.hProcess, ten_seconds) != WAIT_OBJECT_0) {
        ::TerminateProcess(process.hProcess, 104);
        ::WaitForSingleObject(process.hProcess, INFINITE);
    }
    ::GetExitCodeProcess(process.hProcess, &status);
    ::CloseHandle(process.hThread);
    ::CloseHandle(process.hProcess);
    return static_cast<int>(status);
}

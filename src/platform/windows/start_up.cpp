// The program's start and end on Windows, without a C runtime: the image's
// entry point brings up the console streams, runs main, writes out what is
// left and ends the process with main's result.
//
// mingw-w64's C runtime would almost triple the image (16,896 bytes against
// 6,144) and bring nothing that the program uses. Without it nothing shows a
// dialog box or a message either: a process started without standard handles
// just reads nothing and drops its output.
#include "platform/windows/windows_api.h"

#include "console/streams.h"

int main();

extern "C" {

// GCC calls __main at the top of main to run static constructors, which the
// C runtime would provide. The console streams are constant-initialized and
// the program has no other statics, so there is nothing to run. The name is
// the compiler's own, reserved as it is.
void __main() {}  // NOLINT(bugprone-reserved-identifier,cert-dcl37-c,cert-dcl51-cpp)

[[noreturn]] void luvut_start() {
    console::start();
    const int status = main();
    console::finish();
    ::ExitProcess(static_cast<UINT>(status));
}

}  // extern "C"

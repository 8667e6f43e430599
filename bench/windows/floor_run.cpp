// The floor for a whole run on Windows: the least a program built like
// luvut.exe (its own entry point, kernel32 alone) can do that asks, reads
// and answers.
#include "platform/windows/windows_api.h"

extern "C" [[noreturn]] void luvut_start() {
    static char input[32 * 1024];
    static const char prompt[] = "Anna 1. luku >";
    static const char result[] = "Luvut: 2 5 7";
    DWORD count = 0;
    ::WriteFile(::GetStdHandle(STD_OUTPUT_HANDLE), prompt, sizeof prompt - 1, &count, nullptr);
    ::ReadFile(::GetStdHandle(STD_INPUT_HANDLE), input, sizeof input, &count, nullptr);
    ::WriteFile(::GetStdHandle(STD_OUTPUT_HANDLE), result, sizeof result - 1, &count, nullptr);
    ::ExitProcess(0);
}

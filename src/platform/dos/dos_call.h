// One MS-DOS system call: INT 21h with AX, BX, CX and DX as given.
#pragma once

#include <cstdint>

namespace platform::dos {

struct call_result {
    // AX as the call left it.
    std::uint16_t ax;
    // DX as the call left it.
    std::uint16_t dx;
    // The carry flag, which DOS sets when the call failed.
    bool failed;
};

inline call_result int21(std::uint16_t ax, std::uint16_t bx, std::uint16_t cx, const void* dx) {
    call_result result;
    // Real-mode pointers are 16-bit offsets into the one segment of a .COM
    // program, so DX holds the whole address.
    asm volatile("int $0x21"
                 : "=a"(result.ax), "=d"(result.dx), "=@ccc"(result.failed)
                 : "a"(ax), "b"(bx), "c"(cx), "d"(dx)
                 : "memory");
    return result;
}

}  // namespace platform::dos

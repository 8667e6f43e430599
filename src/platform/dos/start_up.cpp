// The program's start and end on MS-DOS: the code at offset 0x100 of the
// .COM image, where DOS starts it with CS = DS = ES = SS.
//
// The compiled code is 32-bit code in real mode, which addresses its stack
// through all of ESP; DOS sets only SP, so the high word is cleared first.
// DOS does not clear the memory past the image either, so the start-up code
// zeroes the BSS itself. The console streams need no constructors (the
// linker script makes sure of that), so main can follow at once. After it,
// pending output is written out and main's result goes back to DOS in AL.
#include "console/streams.h"

extern "C" {

void luvut_start_console() { console::start(); }

void luvut_finish_console() { console::finish(); }

}  // extern "C"

asm(R"(
    .section .text.entry, "ax"
    .globl _start
_start:
    cld
    movzwl %sp, %esp
    movl $__bss_start, %edi
    movl $__bss_end, %ecx
    subl %edi, %ecx
    xorl %eax, %eax
    rep stosb
    calll luvut_start_console
    calll main
    pushl %eax
    calll luvut_finish_console
    popl %eax
    movb $0x4C, %ah
    int $0x21
)");

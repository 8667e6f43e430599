// The program's start and end on MS-DOS: the code at offset 0x100 of the
// .COM image, where DOS starts it with CS = DS = ES = SS.
//
// The compiled code is 32-bit code in real mode, so it needs a 386 or later.
// The first instructions, assembled as 8086 code, make sure of that: on an
// older processor the program says on standard error that it needs a 386 and
// ends with ERRORLEVEL 1, where the first 386 instruction would hang a 286
// and do who knows what on an 8086.
//
// The 32-bit code addresses its stack through all of ESP; DOS sets only SP,
// so the high word is cleared first. DOS does not clear the memory past the
// image either, so the start-up code zeroes the BSS itself. The console
// streams need no constructors (the linker script makes sure of that), so
// main can follow at once. After it, pending output is written out and
// main's result goes back to DOS in AL.
#include "console/streams.h"

extern "C" {

void luvut_start_console() { console::start(); }

void luvut_finish_console() { console::finish(); }

}  // extern "C"

asm(R"(
    .section .text.entry, "ax"
    .globl _start
_start:
    # Bits 12 to 15 of FLAGS tell the processors apart: the 8086 and 80186
    # keep them all set, the 80286 in real mode keeps them all clear, and the
    # 386 and later keep bit 15 clear and let the others change. So all four
    # are set and read back, and the flags are put back as they were.
    .code16
    .arch i8086
    pushf
    pushf
    pop %ax
    or $0xF0, %ah
    push %ax
    popf
    pushf
    pop %ax
    popf
    and $0xF0, %ah
    jz older_than_386
    js older_than_386
    .arch i386
    .code16gcc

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

    # Standard error is the console even when standard output is
    # redirected, so the person at it reads why nothing happened.
    .code16
    .arch i8086
older_than_386:
    mov $0x4000, %ax
    mov $2, %bx
    mov $needs_386_end - needs_386, %cx
    mov $needs_386, %dx
    int $0x21
    mov $0x4C01, %ax
    int $0x21
needs_386:
    .ascii "LUVUT tarvitsee 386-suorittimen.\r\n"
needs_386_end:
    .arch i386
    .code16gcc
)");

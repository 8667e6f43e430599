/* The flat image of a .COM program: DOS loads the file at offset 0x100 of
   one segment and jumps to its first byte. Code, constants and data share
   that segment with the BSS and the stack, which DOS puts at its top. */
OUTPUT_FORMAT(binary)
ENTRY(_start)

stack_size = 4096;

SECTIONS
{
    . = 0x100;
    .text : { *(.text.entry) *(.text .text.*) }
    .rodata : { *(.rodata .rodata.*) }
    .data : { *(.data .data.*) }
    .init_array : { *(.init_array .init_array.* .ctors .ctors.*) }
    .bss (NOLOAD) : {
        __bss_start = .;
        *(.bss .bss.* COMMON)
        __bss_end = .;
    }
    /DISCARD/ : { *(.eh_frame*) *(.comment) *(.note*) }
}

ASSERT(SIZEOF(.init_array) == 0, "the start-up code runs no constructors: make static objects constinit")
ASSERT(__bss_end + stack_size <= 0x10000, "the program does not fit in one 64 KiB segment with its stack")

// SCREEN.COM: saves the text screen for the DOS console tests. It writes the
// 80 by 25 text page at B800:0000, a character and its colour for each
// place, 4000 bytes, into the file that its command tail names.
    .code16
    .text
    .globl _start
_start:
    mov $0x81, %si
skip_blanks:
    cmpb $' ', (%si)
    jne name_found
    inc %si
    jmp skip_blanks
name_found:
    mov %si, %dx            # DS:DX: the file name, ended by a zero
find_end:
    cmpb $0x0D, (%si)
    je end_found
    inc %si
    jmp find_end
end_found:
    movb $0, (%si)
    mov $0x3C, %ah          # create the file
    xor %cx, %cx
    int $0x21
    jc exit
    mov %ax, %bx
    push %ds
    mov $0xB800, %ax
    mov %ax, %ds
    xor %dx, %dx
    mov $4000, %cx
    mov $0x40, %ah          # write the page
    int $0x21
    pop %ds
    mov $0x3E, %ah          # close the file
    int $0x21
exit:
    mov $0x4C00, %ax
    int $0x21

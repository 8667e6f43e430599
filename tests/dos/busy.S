// BUSY.COM: a program that is busy between its reads, for the page's test
// of keys typed ahead. It writes ">", reads a line from standard input
// (DOS's line input, from CON, which echoes it), and is then busy for
// about a tenth of a second of the emulated PC's time, reading nothing,
// while the keys typed meanwhile wait in the BIOS keyboard buffer, which
// holds 15. An empty line ends it.
    .code16
    .text
    .globl _start
_start:
    mov $0x40, %ah          # ">" to standard output
    mov $1, %bx
    mov $1, %cx
    mov $prompt, %dx
    int $0x21
    mov $0x3F, %ah          # a line from standard input
    xor %bx, %bx
    mov $128, %cx
    mov $line, %dx
    int $0x21
    cmp $2, %ax             # CR LF alone: the end
    jbe done
    mov $5, %dx             # 5 times 65,535 loops
busy:
    mov $0xFFFF, %cx
1:  loop 1b
    dec %dx
    jnz busy
    jmp _start
done:
    mov $0x4C00, %ax
    int $0x21

prompt:
    .ascii ">"
// The line is read past the program's end, in its own segment.
line:

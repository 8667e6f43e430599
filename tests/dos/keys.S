// KEYS.COM: types keys for the DOS console tests. Its command tail is a list
// of key codes in hexadecimal ("37 0D" is 7, then Enter), each put into the
// BIOS keyboard buffer with INT 16h AH=05h, as if it had been typed; the
// program run next reads them through DOS's own line input from CON. The
// buffer holds 15 keys.
    .code16
    .text
    .globl _start
_start:
    mov $0x81, %si          # the command tail, ended by a carriage return
next_key:
    lodsb
    cmp $0x0D, %al
    je done
    cmp $' ', %al
    je next_key
    call hex_digit
    mov %al, %cl
    shl $4, %cl
    lodsb
    call hex_digit
    or %al, %cl             # CL: the character, CH: no scan code
    xor %ch, %ch
    mov $0x05, %ah
    int $0x16
    jmp next_key
done:
    mov $0x4C00, %ax
    int $0x21

// AL: a hexadecimal digit, 0-9 or A-F in either case; returns its value.
hex_digit:
    sub $'0', %al
    cmp $9, %al
    jbe 1f
    sub $('A' - '0' - 10), %al
1:  and $0x0F, %al
    ret

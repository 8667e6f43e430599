# READS.COM: a resident program of the page's DOS that keeps a copy of what
# each program reads from standard input, for the page's explainer.
#
# DOS does the line editing at the console: a program's read of standard
# input (INT 21h AH=3Fh, handle 0) returns a line as DOS passes it, after
# Backspace and the rest, with its CR LF. This program hooks INT 21h and, after
# each such read, appends the bytes read to C:\READS.LOG, after their count
# as a 16-bit word, so that the page knows what DOS had passed by each of
# the program's reads. When a program ends (AH=4Ch) with a log there, it
# appends a count of 0, which no read logs, as the mark of a run's end: the
# page takes each run's reads apart, however many runs came before it looked,
# and deletes the file once DOS is back at its prompt. LUVUT.COM itself is not
# changed in any byte, and sees nothing of it: the read's result, its flags
# and its registers go back to it as DOS gave them.
#
# 8086 code, as the page's DOS has no reason to need more.
    .code16
    .arch i8086
    .text
    .globl _start
_start:
    jmp install

old_int21:
    .word 0, 0
log_name:
    .asciz "C:\\READS.LOG"
    .balign 2
read_count:
    .word 0
run_end:
    .word 0

handler:
    cmp $0x4C, %ah
    je mark_run_end
    cmp $0x3F, %ah
    jne chain
    test %bx, %bx
    jne chain
    # The read itself, as an INT would make it.
    pushf
    lcall *%cs:old_int21
    jc return
    pushf
    push %ax
    push %bx
    push %cx
    push %dx
    push %ds
    mov %ax, %cx
    jcxz done
    mov %ax, %cs:read_count
    # The log is opened for writing, or made, and the bytes go at its end.
    # A log that cannot be written is left alone: the program's read is
    # what matters.
    push %cx
    push %dx
    push %ds
    call open_log_at_end
    jnc opened
    mov $0x3C, %ah
    xor %cx, %cx
    int $0x21
    jnc made
    pop %ds
    pop %dx
    pop %cx
    jmp done
made:
    mov %ax, %bx
opened:
    mov $read_count, %dx
    mov $2, %cx
    mov $0x40, %ah
    int $0x21
    pop %ds
    pop %dx
    pop %cx
    mov $0x40, %ah
    int $0x21
    mov $0x3E, %ah
    int $0x21
done:
    pop %ds
    pop %dx
    pop %cx
    pop %bx
    pop %ax
    popf
return:
    # Back to the program with the read's flags, and interrupts on, as
    # they were when it called.
    sti
    lret $2
chain:
    ljmp *%cs:old_int21

# A program ends: where a log is there, a count of 0 goes at its end; then
# DOS ends the program as ever. (No log is made for a program that read
# nothing.)
mark_run_end:
    push %ax
    push %bx
    push %cx
    push %dx
    push %ds
    call open_log_at_end
    jc marked
    mov $run_end, %dx
    mov $2, %cx
    mov $0x40, %ah
    int $0x21
    mov $0x3E, %ah
    int $0x21
marked:
    pop %ds
    pop %dx
    pop %cx
    pop %bx
    pop %ax
    jmp chain

# Opens the log for writing, at its end, and sets DS to this program: the
# log's handle in BX, or the carry set where there is no log (DX still names
# it then).
open_log_at_end:
    push %cs
    pop %ds
    mov $log_name, %dx
    mov $0x3D01, %ax
    int $0x21
    jc no_log
    mov %ax, %bx
    mov $0x4202, %ax
    xor %cx, %cx
    xor %dx, %dx
    int $0x21
    clc
no_log:
    ret

# What stays resident ends here: the installing code is given back to DOS.
install:
    mov $0x3521, %ax
    int $0x21
    mov %bx, old_int21
    mov %es, old_int21 + 2
    mov $0x2521, %ax
    mov $handler, %dx
    int $0x21
    mov $install + 15, %dx
    mov $4, %cl
    shr %cl, %dx
    mov $0x3100, %ax
    int $0x21

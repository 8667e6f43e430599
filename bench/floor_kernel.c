/* The kernel's floor for a whole run: the four system calls that a run
   needs (ask, read once, answer, exit) and nothing else. No C library and no
   start-up code: the kernel enters _start directly. x86-64 Linux only. */
enum { sys_read = 0, sys_write = 1, sys_exit_group = 231 };

/* The arguments go in the registers that the kernel reads them from, in its
   own order. */
/* NOLINTNEXTLINE(bugprone-easily-swappable-parameters) */
static long system_call(long number, long first, long second, long third) {
    long result = 0;
    __asm__ volatile("syscall"
                     : "=a"(result)
                     : "a"(number), "D"(first), "S"(second), "d"(third)
                     : "rcx", "r11", "memory");
    return result;
}

static char input[64 * 1024];
static const char prompt[] = "Anna 1. luku >";
static const char result[] = "Luvut: 2 5 7";

/* The kernel leaves the stack 16-byte aligned, where a called function
   expects it 8 bytes off: the attribute realigns it. */
/* NOLINTNEXTLINE(bugprone-reserved-identifier,cert-dcl37-c,cert-dcl51-cpp): the kernel's entry point */
__attribute__((noreturn, force_align_arg_pointer)) void _start(void) {
    system_call(sys_write, 1, (long)prompt, sizeof prompt - 1);
    system_call(sys_read, 0, (long)input, sizeof input);
    system_call(sys_write, 1, (long)result, sizeof result - 1);
    system_call(sys_exit_group, 0, 0, 0);
    __builtin_unreachable();
}

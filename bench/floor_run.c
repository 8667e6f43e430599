/* The floor for a whole run: the least a program can do that asks, reads
   and answers, with the same C runtime and static linking as luvut. */
#include <unistd.h>

int main(void) {
    static char input[64 * 1024];
    static const char prompt[] = "Anna 1. luku >";
    static const char result[] = "Luvut: 2 5 7";
    (void)!write(STDOUT_FILENO, prompt, sizeof prompt - 1);
    (void)!read(STDIN_FILENO, input, sizeof input);
    (void)!write(STDOUT_FILENO, result, sizeof result - 1);
    return 0;
}

/* The floor for scanning: reads standard input to its end in 64 KiB blocks
   and does nothing else. */
#include <unistd.h>

int main(void) {
    static char block[64 * 1024];
    while (read(STDIN_FILENO, block, sizeof block) > 0) {
    }
    return 0;
}

/* Runs a command and writes its peak resident memory in KiB to standard
   error.

   The kernel's own peak (ru_maxrss) counts in steps of about 128 KiB and
   includes the memory of the process the child was forked from, too coarse
   for the 64 KiB that matter here. So the command is traced and stopped just
   before it exits, while its memory is still mapped, and its VmHWM is read
   from /proc then: the larger of the exact resident size at that moment and
   any earlier peak the kernel recorded. */
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/ptrace.h>
#include <sys/wait.h>
#include <unistd.h>

static long high_water_kib(pid_t pid) {
    char path[64];
    (void)snprintf(path, sizeof path, "/proc/%d/status", (int)pid);
    FILE* status = fopen(path, "r");
    if (status == NULL) {
        return -1;
    }
    char line[256];
    long kib = -1;
    while (fgets(line, sizeof line, status) != NULL) {
        if (strncmp(line, "VmHWM:", 6) == 0) {
            kib = strtol(line + 6, NULL, 10);
        }
    }
    (void)fclose(status);
    return kib;
}

int main(int argc, char** argv) {
    if (argc < 2) {
        return 2;
    }
    const pid_t pid = fork();
    if (pid == 0) {
        ptrace(PTRACE_TRACEME, 0, NULL, NULL);
        execv(argv[1], argv + 1);
        _exit(127);
    }
    int status = 0;
    /* The child stops at its exec; from there on, stop it again at its exit. */
    if (pid < 0 || waitpid(pid, &status, 0) != pid || !WIFSTOPPED(status)) {
        return 1;
    }
    /* ptrace takes its options and signals as a pointer-sized argument. */
    ptrace(PTRACE_SETOPTIONS, pid, NULL, (void*)(long)PTRACE_O_TRACEEXIT); /* NOLINT(performance-no-int-to-ptr) */
    ptrace(PTRACE_CONT, pid, NULL, NULL);
    long kib = -1;
    while (waitpid(pid, &status, 0) == pid && WIFSTOPPED(status)) {
        int signal_to_pass = 0;
        if (status >> 8 == (SIGTRAP | (PTRACE_EVENT_EXIT << 8))) {
            kib = high_water_kib(pid);
        } else {
            signal_to_pass = WSTOPSIG(status);
        }
        ptrace(PTRACE_CONT, pid, NULL, (void*)(long)signal_to_pass); /* NOLINT(performance-no-int-to-ptr) */
    }
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || kib < 0) {
        return 1;
    }
    (void)fprintf(stderr, "%ld\n", kib);
    return 0;
}

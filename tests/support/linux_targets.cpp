/*
 * Turns each row of the processor table into the command that runs a program here: a row that
 * names an emulator puts it in front of the program, and a row with an empty name runs the program
 * directly.
 */
#include "support/linux_targets.h"

#include "support/process.h"

namespace test_support {

const std::vector<linux_target>& linux_targets() {
    // The rows of cmake/targets.txt, as tests/support/CMakeLists.txt writes
    // them.
    static const std::vector<linux_target> targets = {
#include "linux_target_rows.h"
    };
    return targets;
}

void PrintTo(const linux_target& target, std::ostream* out) { *out << target.debian_arch; }

std::vector<std::string> linux_target::running(const std::string& program) const {
    std::vector<std::string> command;
    if (*qemu != '\0') {
        command.push_back(LUVUT_QEMU_PREFIX + std::string(qemu));
        if (*cpu != '\0') {
            // These go before the program's path, because qemu hands everything after that path to
            // the program as its arguments.
            command.insert(command.end(), {"-cpu", cpu});
        }
    }
    command.push_back(program);
    return command;
}

std::string linux_target::emulator_why_not() const {
    if (*qemu == '\0') {
        return "";
    }
    const std::string emulator = LUVUT_QEMU_PREFIX + std::string(qemu);
    if (exited_with_zero(wait_for_exit(start_command({emulator, "-version"}, -1, -1, -1)))) {
        return "";
    }
    return emulator + " does not run: install qemu-user";
}

}  // namespace test_support

#include "support/linux_targets.h"

#include "support/process.h"

namespace test_support {

const std::vector<linux_target>& linux_targets() {
    static const std::vector<linux_target> targets = {
        {"amd64", "x86_64", "x86_64", "Advanced Micro Devices X86-64", "", ""},
        // The Raspberry Pi 3's Cortex-A53 is the oldest 64-bit ARM in wide
        // use.
        {"arm64", "aarch64", "aarch64", "AArch64", "aarch64", "cortex-a53"},
        // ARMv5TE code, run as the ARM1176 of the Pi Zero and the Pi 1. The
        // same program goes in the armhf package, for Raspberry Pi OS; rpm
        // calls its 32-bit ARM systems armv7hl.
        {"armel", "arm", "armv7hl", "ARM", "arm", "arm1176", "armhf"},
        // Debian's musl for i386 is i686 code (it uses cmov), as its whole
        // i386 port is, so the oldest processor is a Pentium Pro, which qemu
        // models as the Pentium II.
        {"i386", "i686", "i686", "Intel 80386", "i386", "pentium2"},
        // POWER8 is the first POWER processor that runs little-endian Linux.
        {"ppc64el", "ppc64le", "ppc64le", "PowerPC64", "ppc64le", "power8"},
        // Debian builds for the z196, whose facilities qemu's emulator does
        // not all have, so qemu runs it as its own model.
        {"s390x", "s390x", "s390x", "IBM S/390", "s390x", ""},
        // Debian's mipsel and its musl are MIPS32 release 2 code (seh, ext,
        // ins), so the oldest processor is the 24Kc, the first of release 2;
        // a release 1 processor such as the 4Kc, below Debian's port, runs
        // the program until a path of the exchanges reaches such an
        // instruction. No rpm distribution ships for MIPS, so there is no
        // rpm.
        {"mipsel", "mipsel", "", "MIPS R3000", "mipsel", "24Kc"},
        // mips64el is MIPS64 release 2, n64: the 5KEc is the first release 2
        // MIPS64 that qemu models (the 5Kc, R4000 and Loongson-2F stop at an
        // instruction of musl's start-up).
        {"mips64el", "mips64el", "", "MIPS R3000", "mips64el", "5KEc"},
        // Debian's riscv64 is RV64GC; the SiFive U54 is such a processor,
        // with nothing newer (no vector, no bit manipulation).
        {"riscv64", "riscv64", "riscv64", "RISC-V", "riscv64", "sifive-u54"},
    };
    return targets;
}

void PrintTo(const linux_target& target, std::ostream* out) { *out << target.debian_arch; }

std::vector<std::string> linux_target::running(const std::string& program) const {
    std::vector<std::string> command;
    if (*qemu != '\0') {
        command.push_back(LUVUT_QEMU_PREFIX + std::string(qemu));
        if (*cpu != '\0') {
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

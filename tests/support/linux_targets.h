// The processors that the static Linux program is built for, one table for
// the process tests and the dist tests: how Debian, the tarballs, rpm and
// readelf name each, and how the program runs here. This machine's own
// program runs as it is; each of the others runs under qemu's user-mode
// emulator, as the oldest processor of its kind that its users have, since
// a compiler's default may be newer than the machines in use.
#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace test_support {

struct linux_target {
    // Debian's name for the architecture, which is also the name of the
    // preset and of the build tree that build the program for it.
    const char* debian_arch;
    // The processor in the tarball's name.
    const char* arch;
    // rpm's name for it.
    const char* rpm_arch;
    // The machine that readelf names in the program's header.
    const char* machine;
    // The user-mode emulator that runs the program here (empty for this
    // machine's own), and the processor it emulates (empty for qemu's own
    // choice).
    const char* qemu;
    const char* cpu;
    // Another Debian architecture whose package holds the same program, or
    // empty.
    const char* also_debian_arch = "";

    // The command that runs the program at this path here.
    [[nodiscard]] std::vector<std::string> running(const std::string& program) const;
    // Why the emulator does not run here, or an empty text when it does
    // (or when none is needed).
    [[nodiscard]] std::string emulator_why_not() const;
};

// Names the processor in GoogleTest's messages.
void PrintTo(const linux_target& target, std::ostream* out);

// This machine's own processor first, then the others in the order of
// their Debian names.
const std::vector<linux_target>& linux_targets();

}  // namespace test_support

#include "support/hosts.h"

#include <unistd.h>

#include "support/process.h"
#include "support/wine.h"

namespace test_support {

host linux_host() {
    return {"linux", [] { return std::string(); }, {LUVUT_PROGRAM}};
}

// qemu-aarch64 runs the static arm64 program as a Linux process of this
// machine: the same descriptors, pipes, terminals and signals.
host arm64_host() {
    return {"arm64",
            [] {
                std::string why_not = qemu_aarch64_why_not();
                if (why_not.empty() && ::access(LUVUT_ARM64_PROGRAM, X_OK) != 0) {
                    why_not = LUVUT_ARM64_PROGRAM " is missing: build it with make arm64";
                }
                return why_not;
            },
            {LUVUT_QEMU_AARCH64, LUVUT_ARM64_PROGRAM}};
}

std::string qemu_aarch64_why_not() {
    if (exited_with_zero(wait_for_exit(start_command({LUVUT_QEMU_AARCH64, "-version"}, -1, -1, -1)))) {
        return "";
    }
    return LUVUT_QEMU_AARCH64 " does not run: install qemu-user";
}

host windows_host() {
    return {"windows",
            [] {
                std::string why_not = prepare_wine();
                if (why_not.empty() && ::access(LUVUT_WINDOWS_PROGRAM, R_OK) != 0) {
                    why_not = LUVUT_WINDOWS_PROGRAM " is missing: build it with make windows";
                }
                return why_not;
            },
            under_wine(LUVUT_WINDOWS_PROGRAM)};
}

}  // namespace test_support

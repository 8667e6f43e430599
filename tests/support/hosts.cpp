/*
 * Pairs a readiness check with a command line for each host that can run the program. The checks
 * are deferred: building the list does not run them, so a caller invokes prepare first and uses
 * the command only if the returned text is empty. A missing emulator or build then gives a reason
 * instead of a failed start.
 */
#include "support/hosts.h"

#include <unistd.h>

#include "support/linux_targets.h"
#include "support/wine.h"

namespace test_support {

host linux_host() {
    return {"linux", [] { return std::string(); }, {LUVUT_PROGRAM}};
}

// qemu runs a static program of another processor as a Linux process of
// this machine: the same descriptors, pipes, terminals and signals.
std::vector<host> linux_hosts() {
    std::vector<host> hosts = {linux_host()};
    for (const linux_target& target : linux_targets()) {
        // An empty emulator name marks this machine's own processor, which linux_host already
        // covers.
        if (*target.qemu == '\0') {
            continue;
        }
        const std::string program = LUVUT_BUILDS "/" + std::string(target.debian_arch) + "/luvut";
        // The check captures by value, because it is called after this iteration's program is
        // gone.
        hosts.push_back({target.debian_arch,
                         [target, program] {
                             std::string why_not = target.emulator_why_not();
                             if (why_not.empty() && ::access(program.c_str(), X_OK) != 0) {
                                 why_not = program + " is missing: build it with make " + target.debian_arch;
                             }
                             return why_not;
                         },
                         target.running(program)});
    }
    return hosts;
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

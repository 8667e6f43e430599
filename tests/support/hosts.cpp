#include "support/hosts.h"

#include <unistd.h>

#include "support/wine.h"

namespace test_support {

host linux_host() {
    return {"linux", [] { return std::string(); }, {LUVUT_PROGRAM}};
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

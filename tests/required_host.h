// Tests of a host that runs in an emulator (dosbox, wine) skip, saying why,
// when it cannot run here. Where LUVUT_REQUIRE_EMULATORS is set, as CI sets
// it, they fail instead, so that a green run there has tested every host.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace test_support {

// Call from SetUp or the test body: a skip or a failure there ends the test.
inline void require_host(const std::string& why_not) {
    if (why_not.empty()) {
        return;
    }
    if (std::getenv("LUVUT_REQUIRE_EMULATORS") != nullptr) {
        FAIL() << why_not << ", and LUVUT_REQUIRE_EMULATORS is set";
    }
    GTEST_SKIP() << why_not << ": skipped";
}

}  // namespace test_support

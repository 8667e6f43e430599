// Tests of a host that runs in an emulator (dosbox, wine) skip, saying why,
// when it cannot run here. Where every host's tests are required
// (LUVUT_REQUIRE_ALL_HOSTS set, or its old name, LUVUT_REQUIRE_EMULATORS),
// as CI sets it, they fail instead, so that a green run there has tested
// every host. The C++ tests' side of the rule, which
// tests/support/required.js, tests/skipped.cmake and
// scripts/lib/required.bash keep for the others.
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
    if (std::getenv("LUVUT_REQUIRE_ALL_HOSTS") != nullptr || std::getenv("LUVUT_REQUIRE_EMULATORS") != nullptr) {
        FAIL() << why_not << ", and LUVUT_REQUIRE_ALL_HOSTS is set";
    }
    GTEST_SKIP() << why_not << ": skipped";
}

}  // namespace test_support

// A test that cannot run here skips, saying why, unless every host's
// tests are required: LUVUT_REQUIRE_ALL_HOSTS set (or its old name,
// LUVUT_REQUIRE_EMULATORS), as CI sets it. Then it fails instead, so that
// a green run there has run every test. The JavaScript tests' side of the
// rule, which tests/required_host.h, tests/skipped.cmake and
// scripts/lib/required.bash keep for the others.
"use strict";

const allHostsRequired = () =>
    process.env.LUVUT_REQUIRE_ALL_HOSTS !== undefined || process.env.LUVUT_REQUIRE_EMULATORS !== undefined;

// The options of tests that need what missing says is missing ("" where
// nothing is): none, or a skip that says why. Where every host is
// required, a test that would skip is an error.
function skipWhereMissing(missing) {
    if (missing === "") return {};
    if (allHostsRequired()) throw new Error(`${missing}, and LUVUT_REQUIRE_ALL_HOSTS is set`);
    return { skip: missing };
}

// The same within a test t, which is skipped, saying why, where something
// is missing: true where it was.
function skippedWhereMissing(t, missing) {
    const { skip } = skipWhereMissing(missing);
    if (skip === undefined) return false;
    t.skip(skip);
    return true;
}

module.exports = { allHostsRequired, skipWhereMissing, skippedWhereMissing };

# shellcheck shell=bash
# Whether every host's tests and checks are required: LUVUT_REQUIRE_ALL_HOSTS
# set (or its old name, LUVUT_REQUIRE_EMULATORS), as CI sets it. A test or
# a check that cannot run here then fails where it would skip, so that a
# green run there has run it. The shell's side of the rule, which
# tests/support/required.js, tests/required_host.h and tests/skipped.cmake
# keep for the others.
all_hosts_required() {
    [ -n "${LUVUT_REQUIRE_ALL_HOSTS+set}${LUVUT_REQUIRE_EMULATORS+set}" ]
}

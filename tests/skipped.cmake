# A test that cannot run here: cmake -DWHY=... -P skipped.cmake says why in
# one line, which CTest takes for a skip, or fails where every host's tests
# are required (LUVUT_REQUIRE_ALL_HOSTS set, or its old name,
# LUVUT_REQUIRE_EMULATORS), so that a green run there has run it. CMake's
# side of the rule, which tests/support/required.js, tests/required_host.h
# and scripts/lib/required.bash keep for the others.
if(DEFINED ENV{LUVUT_REQUIRE_ALL_HOSTS} OR DEFINED ENV{LUVUT_REQUIRE_EMULATORS})
    message(FATAL_ERROR "${WHY}, and LUVUT_REQUIRE_ALL_HOSTS is set")
endif()
message("skipped: ${WHY}")

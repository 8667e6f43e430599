# A test that cannot run here: cmake -DWHY=... -P skipped.cmake says why in
# one line, which CTest takes for a skip, or fails where
# LUVUT_REQUIRE_EMULATORS is set, so that a green run there has run it.
if(DEFINED ENV{LUVUT_REQUIRE_EMULATORS})
    message(FATAL_ERROR "${WHY}, and LUVUT_REQUIRE_EMULATORS is set")
endif()
message("skipped: ${WHY}")

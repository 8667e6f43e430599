# Builds the Linux program statically against musl with the host's own GCC,
# through the specs file that Debian's musl-tools installs. A static musl
# program starts in a fraction of the time that a static glibc one takes: no
# ifunc relocations, no locale set-up, a file 40 times smaller to map.
#
# Where musl is not installed (another Unix), the build keeps the system's C
# library: LUVUT_C_LIBRARY tells CMakeLists.txt which one it got.
find_file(LUVUT_MUSL_SPECS musl-gcc.specs
    PATHS /usr/lib/x86_64-linux-musl /usr/lib/musl/lib /usr/local/musl/lib
    NO_DEFAULT_PATH
    DOC "The GCC specs file that points GCC at musl's headers, start files and libraries")
if(NOT LUVUT_MUSL_SPECS)
    set(LUVUT_C_LIBRARY system)
    return()
endif()
set(musl_gnu_prefix "")
set(musl_specs ${LUVUT_MUSL_SPECS})
include(${CMAKE_CURRENT_LIST_DIR}/musl.cmake)

# Builds the Linux program statically against musl with the host's own GCC,
# through the specs file that Debian's musl-tools installs (the one musl-gcc
# uses). A static musl program starts in a fraction of the time that a static
# glibc one takes: no ifunc relocations, no locale set-up, a file 40 times
# smaller to map. The program needs nothing of a C++ library beyond its
# freestanding headers, so none is linked.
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
set(LUVUT_C_LIBRARY musl)

# The gcc driver compiles C++ as g++ does, but links no C++ library.
set(CMAKE_CXX_COMPILER gcc)

# The specs file takes away every default include folder (-nostdinc) so that
# glibc's headers are not seen. The C++ headers of GCC's own library are given
# back: the program uses only their freestanding parts (<cstddef>, <cstdint>
# and their kin), which rest on musl's C headers.
execute_process(
    COMMAND g++ -E -x c++ -v /dev/null
    OUTPUT_QUIET ERROR_VARIABLE search_list)
string(REGEX MATCHALL "\n (/[^\n]*c\\+\\+[^\n]*)" cxx_header_dirs "${search_list}")
list(TRANSFORM cxx_header_dirs REPLACE "^\n (.*)$" "-isystem \\1")
list(JOIN cxx_header_dirs " " cxx_header_flags)

# -specs puts musl's headers, start files and libraries in place of glibc's;
# CMake passes these flags to the link too.
# Debian's C++ headers are configured for glibc and ask its version with
# __GLIBC_PREREQ, which musl does not define: defined as 0, it answers that
# this is no glibc at all. (The quotes keep its parentheses from the shell.)
set(CMAKE_CXX_FLAGS_INIT "-specs=${LUVUT_MUSL_SPECS} ${cxx_header_flags} \"-D__GLIBC_PREREQ(major,minor)=0\"")

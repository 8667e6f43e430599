# Points a GCC at musl, for the static Linux programs: the host's own GCC
# (linux-musl-toolchain.cmake) or Debian's cross compiler for another
# processor (linux-cross-musl-toolchain.cmake). The including toolchain file
# sets
#
#   musl_gnu_prefix   the prefix of the GCC's commands: empty for the
#                     host's, aarch64-linux-gnu- for the cross compiler
#   musl_specs        the specs file of Debian's musl package for that
#                     target (the one musl-gcc uses)
#
# The program needs nothing of a C++ library beyond its freestanding
# headers, so none is linked.

# The gcc driver compiles C++ as g++ does, but links no C++ library.
set(CMAKE_CXX_COMPILER ${musl_gnu_prefix}gcc)
# The release artifacts strip the program with the strip of its target.
set(CMAKE_STRIP ${musl_gnu_prefix}strip CACHE FILEPATH "The strip of the program's target")

# The specs file takes away every default include folder (-nostdinc) so that
# glibc's headers are not seen. The C++ headers of GCC's own library are given
# back: the program uses only their freestanding parts (<cstddef>, <cstdint>
# and their kin), which rest on musl's C headers.
execute_process(
    COMMAND ${musl_gnu_prefix}g++ -E -x c++ -v /dev/null
    OUTPUT_QUIET ERROR_VARIABLE search_list)
string(REGEX MATCHALL "\n (/[^\n]*c\\+\\+[^\n]*)" cxx_header_dirs "${search_list}")
list(TRANSFORM cxx_header_dirs REPLACE "^\n (.*)$" "-isystem \\1")
list(JOIN cxx_header_dirs " " cxx_header_flags)

# -specs puts musl's headers, start files and libraries in place of glibc's;
# CMake passes these flags to the link too.
# Debian's C++ headers are configured for glibc and ask its version with
# __GLIBC_PREREQ, which musl does not define: defined as 0, it answers that
# this is no glibc at all. (The quotes keep its parentheses from the shell.)
# CMakeLists.txt puts them back before flags of the user's own, which would
# otherwise replace them.
set(LUVUT_MUSL_CXX_FLAGS "-specs=${musl_specs} ${cxx_header_flags} \"-D__GLIBC_PREREQ(major,minor)=0\"")
set(CMAKE_CXX_FLAGS_INIT "${LUVUT_MUSL_CXX_FLAGS}")
set(LUVUT_C_LIBRARY musl)

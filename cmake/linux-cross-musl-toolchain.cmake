# Builds the Linux program for another processor statically against musl,
# with Debian's cross compiler for that architecture and Debian's musl for
# it, which installs a specs file of its own beside its libraries. Where the
# release has no musl package for the processor, scripts/build-musl builds
# musl from the release's musl source into build/musl, with such a file. The
# architecture is Debian's name for it, a row of cmake/targets.txt, given to
# the cross preset (as make does for `make riscv64`):
#
#   cmake --preset cross -B build/riscv64 -DLUVUT_DEBIAN_ARCH=riscv64
#
# A static program needs nothing of the system it runs on, so one program
# for each processor serves every Linux on it, whatever its distribution.
# Without the cross compiler or musl there is no program to build, and
# configuring says what to install.

# try_compile reads this file again in a project of its own, which must see
# the architecture too.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES LUVUT_DEBIAN_ARCH)

# The architecture's row of cmake/targets.txt: CMake's name for its
# processor, the cross compiler's prefix and the folder of musl's libraries.
include(${CMAKE_CURRENT_LIST_DIR}/linux-targets.cmake)
luvut_linux_target("${LUVUT_DEBIAN_ARCH}" target)
if(NOT target_compiler)
    luvut_linux_targets(known)
    set(crossed "")
    foreach(arch IN LISTS known)
        luvut_linux_target(${arch} row)
        if(row_compiler)
            list(APPEND crossed ${arch})
        endif()
    endforeach()
    list(JOIN crossed ", " crossed)
    message(FATAL_ERROR "luvut: LUVUT_DEBIAN_ARCH is '${LUVUT_DEBIAN_ARCH}'; "
        "the static Linux programs for other processors are built for one of: ${crossed} (cmake/targets.txt)")
endif()
set(CMAKE_SYSTEM_PROCESSOR ${target_processor})
set(gnu_triplet ${target_compiler})
set(musl_folder ${target_musl})
set(CMAKE_SYSTEM_NAME Linux)

find_program(LUVUT_CROSS_GXX ${gnu_triplet}-g++
    DOC "Debian's C++ cross compiler for ${LUVUT_DEBIAN_ARCH}, whose C++ headers the program uses")
find_file(LUVUT_CROSS_MUSL_SPECS musl-gcc.specs
    PATHS /usr/lib/${musl_folder} ${CMAKE_CURRENT_LIST_DIR}/../build/musl/${LUVUT_DEBIAN_ARCH}/lib
    NO_DEFAULT_PATH
    DOC "The GCC specs file that points the cross compiler at musl for ${LUVUT_DEBIAN_ARCH}")
if(NOT LUVUT_CROSS_GXX OR NOT LUVUT_CROSS_MUSL_SPECS)
    message(FATAL_ERROR "luvut: the ${LUVUT_DEBIAN_ARCH} program needs Debian's cross compiler and musl for "
        "${LUVUT_DEBIAN_ARCH}, which scripts/install-deps test installs (as root), or builds where the "
        "release has no musl-dev:${LUVUT_DEBIAN_ARCH}")
endif()
set(musl_gnu_prefix ${gnu_triplet}-)
set(musl_specs ${LUVUT_CROSS_MUSL_SPECS})
include(${CMAKE_CURRENT_LIST_DIR}/musl.cmake)

# Without RELRO. Kernels for aarch64 and ppc64le may use pages of 64 KiB,
# so the linker pads the file to put the end of the RELRO segment on such a
# page: 66,512 bytes stripped on arm64 and 66,440 on ppc64el, where the
# code and data take 10 KiB. And RELRO protects nothing in a static musl
# program on any processor: only a dynamic loader makes that segment
# read-only, and musl's start-up code for static programs makes no mprotect
# call at all (qemu's -strace shows none).
set(CMAKE_EXE_LINKER_FLAGS_INIT "-Wl,-z,norelro")

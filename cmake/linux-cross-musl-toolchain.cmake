# Builds the Linux program for another processor statically against musl,
# with Debian's cross compiler for that architecture and Debian's musl for
# it, which installs a specs file of its own beside its libraries. Where the
# release has no musl package for the processor, scripts/build-musl builds
# musl from the release's musl source into build/musl, with such a file. The
# architecture is Debian's name for it, given by the preset:
#
#   LUVUT_DEBIAN_ARCH   arm64, armel, i386, ppc64el, s390x, mipsel,
#                       mips64el or riscv64
#
# A static program needs nothing of the system it runs on, so one program
# for each processor serves every Linux on it, whatever its distribution.
# Without the cross compiler or musl there is no program to build, and
# configuring says what to install.

# try_compile reads this file again in a project of its own, which must see
# the architecture too.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES LUVUT_DEBIAN_ARCH)

# Each architecture as CMake, GCC's cross compiler and musl name it:
# Debian's name, CMAKE_SYSTEM_PROCESSOR, the compiler's prefix and the folder
# of musl's libraries.
set(luvut_cross_targets
    "arm64    aarch64  aarch64-linux-gnu      aarch64-linux-musl"
    # 32-bit ARM as armel: ARMv5TE without floating point, which the program
    # never uses. Debian's armhf is ARMv7 Thumb-2 code, which the ARM1176 of
    # the Pi Zero and the Pi 1 cannot run; armel code runs on those, on an
    # ARM926 and on every later ARM, and static, it needs nothing of the
    # system's floating-point ABI, so it runs on armhf systems too.
    "armel    arm      arm-linux-gnueabi      arm-linux-musleabi"
    "i386     i686     i686-linux-gnu         i386-linux-musl"
    "ppc64el  ppc64le  powerpc64le-linux-gnu  powerpc64le-linux-musl"
    "s390x    s390x    s390x-linux-gnu        s390x-linux-musl"
    # Debian's mipsel is MIPS32 release 2 and its mips64el MIPS64 release 2
    # with the n64 ABI: the cross compilers' defaults, which musl for them
    # is built for too.
    "mipsel   mips     mipsel-linux-gnu       mipsel-linux-musl"
    "mips64el mips64   mips64el-linux-gnuabi64 mips64el-linux-musl"
    # Debian's riscv64 is RV64GC, the cross compiler's default.
    "riscv64  riscv64  riscv64-linux-gnu      riscv64-linux-musl")

set(luvut_cross_known "")
foreach(target IN LISTS luvut_cross_targets)
    string(REGEX MATCHALL "[^ ]+" fields "${target}")
    list(GET fields 0 debian_arch)
    list(APPEND luvut_cross_known ${debian_arch})
    if(debian_arch STREQUAL "${LUVUT_DEBIAN_ARCH}")
        list(GET fields 1 CMAKE_SYSTEM_PROCESSOR)
        list(GET fields 2 gnu_triplet)
        list(GET fields 3 musl_folder)
    endif()
endforeach()
if(NOT gnu_triplet)
    message(FATAL_ERROR "luvut: LUVUT_DEBIAN_ARCH is '${LUVUT_DEBIAN_ARCH}'; "
        "the static Linux programs are built for one of: ${luvut_cross_known}")
endif()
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

# Builds the Linux program for 64-bit ARM (aarch64: the Raspberry Pi, ARM
# servers and laptops, Android's Termux) statically against musl, with
# Debian's cross compiler and its musl for arm64, which installs a specs file
# of its own beside its libraries.
#
# Without them there is no arm64 program to build, and configuring says
# what to install.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)

find_program(LUVUT_ARM64_GXX aarch64-linux-gnu-g++
    DOC "Debian's C++ cross compiler for arm64, whose C++ headers the program uses")
find_file(LUVUT_ARM64_MUSL_SPECS musl-gcc.specs
    PATHS /usr/lib/aarch64-linux-musl
    NO_DEFAULT_PATH
    DOC "The GCC specs file that points the cross compiler at musl for arm64")
if(NOT LUVUT_ARM64_GXX OR NOT LUVUT_ARM64_MUSL_SPECS)
    message(FATAL_ERROR "luvut: the arm64 program needs Debian's cross compiler and musl for arm64: "
        "dpkg --add-architecture arm64 && apt-get update && "
        "apt-get install gcc-aarch64-linux-gnu g++-aarch64-linux-gnu musl-dev:arm64")
endif()
set(musl_gnu_prefix aarch64-linux-gnu-)
set(musl_specs ${LUVUT_ARM64_MUSL_SPECS})
include(${CMAKE_CURRENT_LIST_DIR}/musl.cmake)

# Without RELRO. aarch64 kernels may use pages of up to 64 KiB, so the linker
# pads the file to put the end of the RELRO segment on such a page: 66,512
# bytes stripped, where the code and data take 10 KiB. And RELRO protects
# nothing in a static musl program: only a dynamic loader makes that segment
# read-only, and musl's start-up code for static programs makes no
# mprotect call at all (qemu-aarch64 -strace shows none).
set(CMAKE_EXE_LINKER_FLAGS_INIT "-Wl,-z,norelro")

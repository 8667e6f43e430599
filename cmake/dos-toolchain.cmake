# Builds for MS-DOS in real mode with the host's own GCC: -m16 emits 32-bit
# code with the operand and address prefixes that real mode needs (so a 386
# or later), and ld lays the result out as a flat .COM image.
set(CMAKE_SYSTEM_NAME Generic)
set(CMAKE_SYSTEM_PROCESSOR i386)

set(CMAKE_CXX_COMPILER g++)
set(CMAKE_CXX_FLAGS_INIT
    "-m16 -march=i386 -ffreestanding -fno-exceptions -fno-rtti -fno-pic -fno-pie -fno-asynchronous-unwind-tables -fno-threadsafe-statics -fno-tree-loop-distribute-patterns -mpreferred-stack-boundary=2 -ffunction-sections -fdata-sections -mregparm=3 -freg-struct-return -fomit-frame-pointer")
set(CMAKE_CXX_FLAGS_MINSIZEREL_INIT "-Oz")

# The link is ld's alone: no C runtime, no libraries, no libgcc (whose
# helpers this machine has only for 64-bit targets).
set(CMAKE_CXX_LINK_EXECUTABLE "ld -m elf_i386 --gc-sections <LINK_FLAGS> <OBJECTS> -o <TARGET> <LINK_LIBRARIES>")
set(CMAKE_TRY_COMPILE_TARGET_TYPE STATIC_LIBRARY)

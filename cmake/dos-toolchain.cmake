# Builds for MS-DOS in real mode with the host's own GCC: -m16 emits 32-bit
# code with the operand and address prefixes that real mode needs (so a 386
# or later), and ld lays the result out as a flat .COM image.
set(CMAKE_SYSTEM_NAME Generic)
set(CMAKE_SYSTEM_PROCESSOR i386)

set(CMAKE_CXX_COMPILER g++)
set(dos_flags
    # 32-bit code with real-mode prefixes, for a 386 or later.
    -m16 -march=i386
    # No hosted library, no run-time support beyond what start_up.cpp gives.
    -ffreestanding -fno-exceptions -fno-rtti -fno-threadsafe-statics
    -fno-pic -fno-pie -fno-asynchronous-unwind-tables
    # Keeps GCC from turning the loops of memcpy and its kin into calls of
    # themselves.
    -fno-tree-loop-distribute-patterns
    # Every function in the image is the program's own, so calls can use
    # the smaller conventions: arguments and small results in registers, a
    # 4-byte stack alignment, no frame pointer.
    -mregparm=3 -freg-struct-return -mpreferred-stack-boundary=2 -fomit-frame-pointer
    # One section a function, so that the linker drops what nothing calls.
    -ffunction-sections -fdata-sections
    # Data aligned only as the ABI asks: GCC would put a large table on a
    # 32-byte boundary for vector loads that this code never makes, and the
    # padding costs bytes of a 2048-byte image.
    -malign-data=abi)
list(JOIN dos_flags " " CMAKE_CXX_FLAGS_INIT)

# The link is ld's alone: no C runtime, no libraries, no libgcc (whose
# helpers this machine has only for 64-bit targets).
set(CMAKE_CXX_LINK_EXECUTABLE "ld -m elf_i386 --gc-sections <LINK_FLAGS> <OBJECTS> -o <TARGET> <LINK_LIBRARIES>")
set(CMAKE_TRY_COMPILE_TARGET_TYPE STATIC_LIBRARY)

# Builds luvut.exe for the 64-bit Windows console with Debian's mingw-w64
# cross compiler. The win32 flavour needs no threading library at run time.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(CMAKE_CXX_COMPILER x86_64-w64-mingw32-g++-win32)
set(CMAKE_RC_COMPILER x86_64-w64-mingw32-windres)
set(CMAKE_FIND_ROOT_PATH /usr/x86_64-w64-mingw32)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)

set(windows_flags
    # No C runtime: the program's start-up code is its own, and nothing may
    # need exceptions, run-time type information or guarded statics.
    -ffreestanding -fno-exceptions -fno-rtti -fno-threadsafe-statics -fno-ident
    # One section a function, so that the linker drops what nothing calls.
    # (Not one a variable: mingw-w64's GCC then gives zero-filled statics,
    # such as the 32 KiB input buffer, room in the file.)
    -ffunction-sections)
list(JOIN windows_flags " " CMAKE_CXX_FLAGS_INIT)
# No time stamp in the image, so that the same sources give the same bytes.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-Wl,--gc-sections -Wl,--no-insert-timestamp -s")

// The Windows API, as everything built for Windows here includes it.
//
// On x86-64, windows.h brings in the compiler's intrinsics, whose
// mm_malloc.h calls malloc. These builds are freestanding, and the C++
// library of GCC 14 then answers <stdlib.h> with its freestanding header,
// which declares no malloc; so mingw-w64's own declaration of it comes
// first. Nothing here calls it.
#pragma once

#include <malloc.h>
#include <windows.h>

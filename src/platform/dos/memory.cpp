// The four memory functions that GCC may call even in freestanding code.
//
// This file is built with -fno-tree-loop-distribute-patterns (as is all of
// the DOS build), which keeps GCC from turning these loops back into calls
// of themselves.
#include <cstddef>

// The signatures are the C library's own.
// NOLINTBEGIN(bugprone-easily-swappable-parameters)
extern "C" {

void* memcpy(void* destination, const void* source, std::size_t size) {
    auto* to = static_cast<unsigned char*>(destination);
    const auto* from = static_cast<const unsigned char*>(source);
    while (size-- != 0) {
        *to++ = *from++;
    }
    return destination;
}

void* memmove(void* destination, const void* source, std::size_t size) {
    auto* to = static_cast<unsigned char*>(destination);
    const auto* from = static_cast<const unsigned char*>(source);
    if (to < from) {
        return memcpy(destination, source, size);
    }
    while (size-- != 0) {
        to[size] = from[size];
    }
    return destination;
}

void* memset(void* destination, int value, std::size_t size) {
    auto* to = static_cast<unsigned char*>(destination);
    while (size-- != 0) {
        *to++ = static_cast<unsigned char>(value);
    }
    return destination;
}

int memcmp(const void* left, const void* right, std::size_t size) {
    const auto* a = static_cast<const unsigned char*>(left);
    const auto* b = static_cast<const unsigned char*>(right);
    for (; size != 0; --size, ++a, ++b) {
        if (*a != *b) {
            return *a < *b ? -1 : 1;
        }
    }
    return 0;
}

}  // extern "C"
// NOLINTEND(bugprone-easily-swappable-parameters)

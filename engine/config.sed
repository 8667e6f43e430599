# config.h from DOSBox's config.h.in, as its configure would write it for
# the page's engine: WebAssembly's sizes, the headers Emscripten's C
# library has, and none of the parts the page leaves out (the debugger,
# the recompiling cores, the FPU, screenshots, OpenGL, networking, serial
# ports, the modem and CD audio through SDL_sound). build-engine writes in
# DOSBox's version, @VERSION@, from engine/source.txt.
s,^#undef C_ATTRIBUTE_ALWAYS_INLINE$,#define C_ATTRIBUTE_ALWAYS_INLINE 1,
s,^#undef C_HAS_ATTRIBUTE$,#define C_HAS_ATTRIBUTE 1,
s,^#undef C_HAS_BUILTIN_EXPECT$,#define C_HAS_BUILTIN_EXPECT 1,
s,^#undef C_CORE_INLINE$,#define C_CORE_INLINE 1,
s,^#undef DIRENT_HAS_D_TYPE$,#define DIRENT_HAS_D_TYPE 1,
s,^#undef HAVE_\(INTTYPES_H\|MEMORY_H\|PWD_H\|REALPATH\|STDINT_H\|STDLIB_H\|STRINGS_H\|STRING_H\|SYS_STAT_H\|SYS_TYPES_H\|UNISTD_H\)$,#define HAVE_\1 1,
s,^#undef STDC_HEADERS$,#define STDC_HEADERS 1,
s,^#undef SIZEOF_INT_P$,#define SIZEOF_INT_P 4,
s,^#undef SIZEOF_UNSIGNED_CHAR$,#define SIZEOF_UNSIGNED_CHAR 1,
s,^#undef SIZEOF_UNSIGNED_INT$,#define SIZEOF_UNSIGNED_INT 4,
s,^#undef SIZEOF_UNSIGNED_LONG$,#define SIZEOF_UNSIGNED_LONG 4,
s,^#undef SIZEOF_UNSIGNED_LONG_LONG$,#define SIZEOF_UNSIGNED_LONG_LONG 8,
s,^#undef SIZEOF_UNSIGNED_SHORT$,#define SIZEOF_UNSIGNED_SHORT 2,
s,^#undef \(PACKAGE\|PACKAGE_TARNAME\)$,#define \1 "dosbox",
s,^#undef PACKAGE_NAME$,#define PACKAGE_NAME "dosbox",
s,^#undef \(PACKAGE_VERSION\|VERSION\)$,#define \1 "@VERSION@",
s,^#undef PACKAGE_STRING$,#define PACKAGE_STRING "dosbox @VERSION@",

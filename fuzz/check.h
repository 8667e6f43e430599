// What a fuzz target asserts: a property that fails stops the run with a
// message, under the fuzzing engine and in the corpus replay alike.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <string>

#include "double/escaped.h"

inline void check(bool holds, const char* property, const std::string& input) {
    if (!holds) {
        static_cast<void>(std::fprintf(stderr, "property broken: %s\ninput: \"%s\"\n", property,
                                       test_support::escaped(input).c_str()));
        std::abort();
    }
}

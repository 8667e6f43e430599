/*
 * Escapes bytes so that distinct inputs give distinct texts, for a backslash is escaped too.
 */
#include "double/escaped.h"

namespace test_support {

std::string escaped(const std::string& bytes) {
    static const char hex[] = "0123456789abcdef";
    std::string text;
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x20 && byte < 0x7F && byte != '\\') {
            text += c;
        } else {
            // A newline, 0x0A, gives the digits 0 and a: \x0a.
            text += "\\x";
            text += hex[byte >> 4];
            text += hex[byte & 0xF];
        }
    }
    return text;
}

}  // namespace test_support

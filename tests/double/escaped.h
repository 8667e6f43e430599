// Bytes made printable for test messages.
#pragma once

#include <string>

namespace test_support {

// The printable ASCII bytes as they stand, the others (and "\") as \xHH.
std::string escaped(const std::string& bytes);

}  // namespace test_support

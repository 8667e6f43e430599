// Running the Windows build under Debian's wine, in a prefix of its own
// inside the build tree, so that nothing in the user's home is touched.
#pragma once

#include <string>
#include <vector>

namespace test_support {

// Sets the environment that every wine run started from here inherits, and
// makes the prefix the first time. Returns why wine cannot run luvut.exe
// here, or an empty text when it can.
std::string prepare_wine();

// The command that runs the Windows program under wine.
std::vector<std::string> under_wine(const std::string& program);

}  // namespace test_support

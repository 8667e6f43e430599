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

// The path by which a program under wine finds a file of the host: wine's
// drive Z is the root of the host's file system.
std::string windows_path(const std::string& host_path);

// The command that runs the Windows program under wine, through
// luvut_wine_start, which starts it once more where wine's own loader
// failed before the program ran.
std::vector<std::string> under_wine(const std::string& program);

}  // namespace test_support

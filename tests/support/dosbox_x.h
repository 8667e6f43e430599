// LUVUT.COM in DOSBox-X, whose processor can be set to any of the PC's, from
// the 8086 on: the tests run it on those that the page's own engine has not. DOSBox-X runs in node, as the WebAssembly
// build of the emulators package (tests/dosbox_x/session.js), on a drive C laid out by a dos_drive.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "support/dosbox.h"
#include "support/node_session.h"

namespace test_support {

// Why DOSBox-X cannot run here, or an empty text when it can.
std::string dosbox_x_why_not();

struct dosbox_x_result {
    // Whether the batch file ran to its end; failure says why not.
    bool ended = false;
    std::string failure;
    // What the batch file marked with "ECHO @@MARK name>NUL", in order.
    std::vector<std::string> marks;
    // The screens it asked for with "ECHO @@SCREEN>NUL" then "PAUSE>NUL":
    // the text of each, as lines without trailing blanks.
    std::vector<std::string> screens;
    // What standard output received after each "ECHO @@STDOUT name>NUL",
    // by name.
    std::map<std::string, std::string> outputs;
};

// Runs the batch lines in DOSBox-X with its processor set to cputype.
dosbox_x_result run_in_dosbox_x(const dos_drive& drive, const std::string& cputype,
                                const std::vector<std::string>& batch);

}  // namespace test_support

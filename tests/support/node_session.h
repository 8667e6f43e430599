// A DOS session in node, for the emulators that the tests run as
// WebAssembly there: DOSBox-X of the emulators package, and the page's own
// engine. Each session is a script (tests/dosbox_x/session.js,
// tests/page_engine/session.js) that runs the RUN.BAT of a dos_drive and
// leaves what it found in the drive's folder.
#pragma once

#include <string>
#include <vector>

#include "support/dosbox.h"

namespace test_support {

// Keys typed at the console once the screen shows a text: "\r" is Enter.
struct typing {
    std::string once_screen_shows;
    std::string keys;
};

// Why node cannot run here, or an empty text when it can.
std::string node_why_not();

struct node_session {
    // The script's exit status, or -1 when it was still running at the
    // deadline, which only a session that hangs outside the emulator's own
    // deadline meets.
    int status = -1;
    // What the script printed.
    std::string log;
};

// Runs node with the script and its arguments, then the keys' two
// arguments where there are keys, once the batch lines are the drive's
// RUN.BAT.
node_session run_node_session(std::vector<std::string> script_and_arguments, const dos_drive& drive,
                              const std::vector<std::string>& batch, const typing& keys = {});

}  // namespace test_support

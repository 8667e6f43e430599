// LUVUT.COM in the page's own engine, DOSBox as scripts/build-engine builds
// it for the page and as the page sets it up, in node
// (tests/page_engine/session.js), on a drive C laid out by a dos_drive.
// DOSBox's processor can be a 386, a 486 or a Pentium.
#pragma once

#include <string>
#include <vector>

#include "support/dosbox.h"
#include "support/node_session.h"

namespace test_support {

// Why the page's engine cannot run here, or an empty text when it can.
std::string page_engine_why_not();

struct page_engine_result {
    // Whether the batch file ran to its end; failure says why not.
    bool ended = false;
    std::string failure;
    // The text screen as the batch file left it, a line a row, without
    // trailing blanks.
    std::string screen;
};

// Runs the batch lines in the page's engine with its processor set to
// cputype (386_slow, 486_slow, pentium_slow). Every file on drive C comes
// back to the drive's folder, with what the batch file wrote.
page_engine_result run_in_page_engine(const dos_drive& drive, const std::string& cputype,
                                      const std::vector<std::string>& batch, const typing& keys = {});

}  // namespace test_support

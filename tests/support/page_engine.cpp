/*
 * Runs batch lines in the page's engine through a node session, and turns the session's exit
 * status, log and SCREEN.TXT into one result.
 */
#include "support/page_engine.h"

#include <filesystem>

namespace test_support {

std::string page_engine_why_not() {
    if (std::string why = node_why_not(); !why.empty()) {
        return why;
    }
    if (!std::filesystem::exists(LUVUT_PAGE_ENGINE "/dosbox.wasm")) {
        return LUVUT_PAGE_ENGINE " is missing: make engine";
    }
    return dos_build_why_not();
}

page_engine_result run_in_page_engine(const dos_drive& drive, const std::string& cputype,
                                      const std::vector<std::string>& batch, const typing& keys) {
    const node_session session = run_node_session(
        {LUVUT_PAGE_ENGINE_SESSION, LUVUT_PAGE_ENGINE, drive.path().string(), cputype}, drive, batch, keys);
    page_engine_result result;
    result.ended = session.status == 0;
    // The log is kept whatever the status, so ended, not an empty failure, tells success; -1 is
    // the session's deadline, not an exit status.
    result.failure = session.status == -1 ? "the session did not end in time: " + session.log : session.log;
    result.screen = drive.read("SCREEN.TXT");
    return result;
}

}  // namespace test_support

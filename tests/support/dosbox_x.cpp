#include "support/dosbox_x.h"

#include <iostream>
#include <sstream>

#include "support/files.h"

namespace test_support {

namespace fs = std::filesystem;

namespace {

// What session.js's exit status 2 means: DOSBox-X itself crashed.
constexpr int emulator_crashed = 2;
constexpr int runs_at_most = 3;

std::vector<std::string> lines_of(const std::string& text) {
    std::istringstream stream(text);
    std::vector<std::string> lines;
    for (std::string line; std::getline(stream, line);) {
        lines.push_back(line);
    }
    return lines;
}

// What a session leaves in the drive's folder, which must not go onto the
// next session's drive C.
void remove_session_files(const fs::path& folder) {
    for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        if (name == "STDOUT" || name == "MARKS.TXT" || (name.starts_with("SCREEN") && name.ends_with(".TXT"))) {
            fs::remove_all(entry.path());
        }
    }
}

}  // namespace

std::string dosbox_x_why_not() {
    if (std::string why = node_why_not(); !why.empty()) {
        return why;
    }
    if (!fs::exists(LUVUT_EMULATORS_PACKAGE "/dist/wdosbox-x.wasm")) {
        return "the npm package emulators is not installed (npm ci)";
    }
    return dos_build_why_not();
}

dosbox_x_result run_in_dosbox_x(const dos_drive& drive, const std::string& cputype,
                                const std::vector<std::string>& batch) {
    // DOSBox-X's own crash (session.js's status 2) is the emulator's
    // failure, not the program's: such a session, and only such, is run
    // again, at most three times in all, and each crash is reported.
    node_session session;
    for (int run = 1;; ++run) {
        remove_session_files(drive.path());
        session = run_node_session({LUVUT_DOSBOX_X_SESSION, drive.path().string(), cputype}, drive, batch);
        if (session.status != emulator_crashed || run == runs_at_most) {
            break;
        }
        std::cerr << "DOSBox-X (" << cputype << ") crashed, run " << run << " of at most " << runs_at_most
                  << ", run again: " << session.log;
    }

    dosbox_x_result result;
    result.ended = session.status == 0;
    result.failure = session.status == -1 ? "the session did not end in time: " + session.log : session.log;
    result.marks = lines_of(drive.read("MARKS.TXT"));
    for (int screen = 1; drive.has("SCREEN" + std::to_string(screen) + ".TXT"); ++screen) {
        result.screens.push_back(drive.read("SCREEN" + std::to_string(screen) + ".TXT"));
    }
    if (fs::exists(drive.path() / "STDOUT")) {
        for (const fs::directory_entry& entry : fs::directory_iterator(drive.path() / "STDOUT")) {
            result.outputs[entry.path().filename().string()] = file_contents(entry.path());
        }
    }
    return result;
}

}  // namespace test_support

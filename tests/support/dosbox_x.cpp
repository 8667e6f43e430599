/*
 * Runs a batch in a new node session per attempt and turns the files left in the drive's folder
 * into a result. Control goes from writing RUN.BAT, through a session that first clears its
 * predecessor's files, to collecting marks, screens and outputs after the last attempt. Only the
 * emulator's crash status leads to another attempt; other failures are reported as they stand.
 */
#include "support/dosbox_x.h"

#include <fcntl.h>
#include <unistd.h>

#include <iostream>
#include <sstream>

#include "support/files.h"
#include "support/process.h"

namespace test_support {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace {

// What session.js's exit status 2 means: the emulator crashed.
constexpr int emulator_crashed = 2;
// Counts the first session too, so at most two retries follow it.
constexpr int tries = 3;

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
        // SCREEN.COM must stay for the next session, hence the test of the .TXT ending as well as
        // the prefix.
        if (name == "STDOUT" || name == "MARKS.TXT" || name == "SESSION.LOG" ||
            (name.starts_with("SCREEN") && name.ends_with(".TXT"))) {
            fs::remove_all(entry.path());
        }
    }
}

// One session; its exit status, or -1 when it did not end in time.
int run_session(const dos_drive& drive, const std::string& cputype, const typing& keys) {
    remove_session_files(drive.path());
    std::vector<std::string> command = {"node", LUVUT_DOSBOX_X_SESSION, drive.path().string(), cputype};
    if (!keys.keys.empty()) {
        command.insert(command.end(), {keys.once_screen_shows, keys.keys});
    }
    const int log = ::open((drive.path() / "SESSION.LOG").c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    const pid_t pid = start_command(command, -1, log, log);
    ::close(log);
    const int status = wait_for_exit(pid, 100s);
    // The -1 of a timeout also fails WIFEXITED, as its low seven bits are all set, so it comes out
    // as -1 again.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace

std::string dosbox_x_why_not() {
    if (!exited_with_zero(wait_for_exit(start_command({"node", "--version"}, -1, -1, -1)))) {
        return "node is not installed";
    }
    if (!fs::exists(LUVUT_EMULATORS_PACKAGE "/dist/wdosbox-x.wasm")) {
        return "the npm package emulators is not installed (npm ci)";
    }
    return dos_build_why_not();
}

dosbox_x_result run_in_dosbox_x(const dos_drive& drive, const std::string& cputype,
                                const std::vector<std::string>& batch, const typing& keys) {
    std::string lines;
    for (const std::string& line : batch) {
        lines += line + "\r\n";
    }
    drive.write("RUN.BAT", lines);

    int status = run_session(drive, cputype, keys);
    // Statuses 2, 2, 0 give two retries and a success; 2, 2, 2 stops with crashes at 3 and status
    // still 2, so the result is a failure.
    for (int crashes = 1; status == emulator_crashed && crashes < tries; ++crashes) {
        // The log is printed before the retry because run_session deletes it.
        std::cerr << "DOSBox-X (" << cputype << ") crashed, crash " << crashes << " of at most " << tries - 1
                  << " retried: " << drive.read("SESSION.LOG");
        status = run_session(drive, cputype, keys);
    }

    dosbox_x_result result;
    result.ended = status == 0;
    // After a successful session this holds the log as well, so ended decides, not whether failure
    // is empty.
    result.failure = status == -1 ? "the session did not end in time" : drive.read("SESSION.LOG");
    result.marks = lines_of(drive.read("MARKS.TXT"));
    // Screens are numbered from 1, and the first missing number ends the list.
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

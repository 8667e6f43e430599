/*
 * Each run writes its batch lines and an emulator configuration into a scratch folder, starts
 * dosbox on that configuration and waits for it within a limit. The folder carries data both ways:
 * files written beforehand are the input, and files the batch leaves there are read back
 * afterwards. The checks for a missing emulator or build stand apart from the drive, so a test can
 * ask them first; making a drive throws when a program cannot be copied.
 */
#include "support/dosbox.h"

#include <fcntl.h>
#include <unistd.h>

#include <fstream>
#include <iostream>
#include <sstream>
#include <stdexcept>

#include "support/files.h"
#include "support/process.h"

namespace test_support {

namespace fs = std::filesystem;

namespace {

// Headless, silent and as fast as the host allows.
std::string dosbox_config(const fs::path& drive, const std::vector<std::pair<char, std::string>>& mounts) {
    std::string config =
        "[sdl]\noutput=surface\n"
        "[cpu]\ncycles=max\n"
        "[mixer]\nnosound=true\n"
        "[speaker]\npcspeaker=false\ntandy=off\ndisney=false\n"
        "[sblaster]\nsbtype=none\n"
        "[gus]\ngus=false\n"
        "[midi]\nmpu401=none\n"
        "[autoexec]\nMOUNT C \"" +
        drive.string() + "\"\n";
    for (const auto& [letter, folder] : mounts) {
        config += std::string("MOUNT ") + letter + " \"" + folder + "\"\n";
    }
    return config + "C:\nRUN.BAT\n";
}

}  // namespace

std::string dos_name(std::string_view kind, std::size_t index, std::string_view extension) {
    const std::string digits = std::to_string(index);
    return std::string(kind).append(4 - digits.size(), '0').append(digits).append(".").append(extension);
}

std::string dos_build_why_not() {
    for (const char* name : {"LUVUT.COM", "KEYS.COM", "SCREEN.COM"}) {
        const fs::path file = fs::path(LUVUT_DOS_PROGRAM).replace_filename(name);
        if (!fs::exists(file)) {
            return file.string() + " is missing: build it with make dos";
        }
    }
    return {};
}

std::string dosbox_why_not() {
    // A command that cannot be executed ends with status 127 in the child, so a missing dosbox
    // shows up here as a nonzero exit.
    if (!exited_with_zero(wait_for_exit(start_command({"dosbox", "-version"}, -1, -1, -1)))) {
        return "dosbox is not installed";
    }
    return dos_build_why_not();
}

dos_drive::dos_drive(const fs::path& program) {
    char scratch[] = "/tmp/luvut-dos-XXXXXX";
    if (::mkdtemp(scratch) == nullptr) {
        throw std::runtime_error("mkdtemp failed");
    }
    path_ = scratch;
    fs::copy_file(program, path_ / "LUVUT.COM");
    for (const char* name : {"KEYS.COM", "SCREEN.COM"}) {
        fs::copy_file(fs::path(LUVUT_DOS_PROGRAM).replace_filename(name), path_ / name);
    }
    write("MARK.TXT", "x");
}

dos_drive::~dos_drive() {
    if (!kept_) {
        // With an error code remove_all reports a failure there instead of throwing out of the
        // destructor.
        std::error_code ignored;
        fs::remove_all(path_, ignored);
    }
}

void dos_drive::write(const std::string& name, const std::string& bytes) const {
    std::ofstream(path_ / name, std::ios::binary) << bytes;
}

std::string dos_drive::read(const std::string& name) const { return file_contents(path_ / name); }

bool dos_drive::has(const std::string& name) const { return fs::exists(path_ / name); }

bool dos_drive::run(const std::vector<std::string>& batch, std::chrono::seconds timeout,
                    const std::vector<std::pair<char, std::string>>& mounts) const {
    std::ostringstream lines;
    lines << "@ECHO OFF\r\n";
    for (const std::string& line : batch) {
        lines << line << "\r\n";
    }
    // EXIT closes the emulator after the batch; without it dosbox would sit at its prompt until
    // the timeout.
    lines << "EXIT\r\n";
    write("RUN.BAT", lines.str());
    write("dosbox.conf", dosbox_config(path_, mounts));
    const int log = ::open((path_ / "dosbox.log").c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
    const pid_t pid = start_command(
        {"env", "SDL_VIDEODRIVER=dummy", "SDL_AUDIODRIVER=dummy", "dosbox", "-conf", (path_ / "dosbox.conf").string()},
        -1, log, log);
    ::close(log);
    // Any ending before the timeout counts, whatever its status, so a test's results have to come
    // from the files.
    return wait_for_exit(pid, timeout) != -1;
}

std::string dos_drive::mark_if_errorlevel_zero(const std::string& marker) {
    // ERRORLEVEL 1 holds for 1 and above, so its negation is true for 0 alone.
    return "IF NOT ERRORLEVEL 1 COPY MARK.TXT " + marker;
}

void dos_drive::keep() {
    kept_ = true;
    std::cerr << "the DOS run's files are kept in " << path_ << "\n";
}

}  // namespace test_support

// The shared end-to-end cases run against LUVUT.COM inside dosbox, so that
// the DOS build is held to the same bytes as the Linux one.
//
// Every case runs in one dosbox session, driven by one batch file that ends
// with EXIT. dosbox's own exit status says nothing about the program, so
// the batch file records each case's ERRORLEVEL by copying a marker file,
// a command that needs no redirection (a redirection on an IF line is
// carried out whether the condition holds or not).
#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>
#include <string>
#include <string_view>

#include "required_host.h"
#include "support/case_table.h"
#include "support/process.h"

namespace {

using namespace test_support;
namespace fs = std::filesystem;

// An 8.3 name: a letter for the kind of file (I for input, O for output, Z
// for an ERRORLEVEL of zero), then the case's number.
std::string dos_name(std::string_view kind, std::size_t index) {
    const std::string digits = std::to_string(index);
    return std::string(kind).append(4 - digits.size(), '0').append(digits).append(".TXT");
}

void write_file(const fs::path& path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }

std::string read_file(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// Headless, silent and as fast as the host allows.
std::string dosbox_config(const fs::path& drive) {
    return "[sdl]\noutput=surface\n"
           "[cpu]\ncycles=max\n"
           "[mixer]\nnosound=true\n"
           "[speaker]\npcspeaker=false\ntandy=off\ndisney=false\n"
           "[sblaster]\nsbtype=none\n"
           "[gus]\ngus=false\n"
           "[midi]\nmpu401=none\n"
           "[autoexec]\nMOUNT C \"" +
           drive.string() + "\"\nC:\nRUN.BAT\n";
}

bool dosbox_is_installed() {
    return exited_with_zero(wait_for_exit(start_command({"dosbox", "-version"}, -1, -1, -1)));
}

// Lays out drive C: the program, one input file per case, the marker file
// and the batch file that runs every case and ends dosbox.
void lay_out_drive(const fs::path& drive, const std::vector<end_to_end_case>& cases) {
    fs::copy_file(LUVUT_DOS_PROGRAM, drive / "LUVUT.COM");
    write_file(drive / "MARK.TXT", "x");
    std::ostringstream batch;
    batch << "@ECHO OFF\r\n";
    for (std::size_t i = 0; i < cases.size(); ++i) {
        write_file(drive / dos_name("I", i), cases[i].input);
        batch << "LUVUT.COM < " << dos_name("I", i) << " > " << dos_name("O", i) << "\r\n"
              << "IF NOT ERRORLEVEL 1 COPY MARK.TXT " << dos_name("Z", i) << "\r\n";
    }
    batch << "EXIT\r\n";
    write_file(drive / "RUN.BAT", batch.str());
    write_file(drive / "dosbox.conf", dosbox_config(drive));
}

// Runs dosbox headless on the drive; false when it did not finish in time.
bool run_dosbox(const fs::path& drive) {
    const int log = ::open((drive / "dosbox.log").c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
    const pid_t pid = start_command(
        {"env", "SDL_VIDEODRIVER=dummy", "SDL_AUDIODRIVER=dummy", "dosbox", "-conf", (drive / "dosbox.conf").string()},
        -1, log, log);
    ::close(log);
    return wait_for_exit(pid, std::chrono::minutes(3)) != -1;
}

class dos_program : public testing::Test {
protected:
    void SetUp() override { require_host(dosbox_is_installed() ? "" : "dosbox is not installed"); }
};

TEST_F(dos_program, runs_every_case_of_the_table_in_dosbox) {
    ASSERT_TRUE(fs::exists(LUVUT_DOS_PROGRAM)) << LUVUT_DOS_PROGRAM << " is missing: build it with make dos";

    char scratch[] = "/tmp/luvut-dos-XXXXXX";
    ASSERT_NE(::mkdtemp(scratch), nullptr);
    const fs::path drive = scratch;
    const std::vector<end_to_end_case> cases = load_end_to_end_cases(LUVUT_CASES);
    lay_out_drive(drive, cases);
    ASSERT_TRUE(run_dosbox(drive)) << "dosbox did not finish; its files are in " << drive;

    for (std::size_t i = 0; i < cases.size(); ++i) {
        const end_to_end_case& c = cases[i];
        EXPECT_EQ(read_file(drive / dos_name("O", i)), c.output) << "line " << c.line << ": " << escaped(c.input);
        EXPECT_TRUE(fs::exists(drive / dos_name("Z", i))) << "line " << c.line << ": ERRORLEVEL was not 0";
    }
    if (HasFailure()) {
        std::cerr << "the DOS run's files are kept in " << drive << "\n";
    } else {
        fs::remove_all(drive);
    }
}

}  // namespace

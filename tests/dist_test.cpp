// The release artifacts in build/dist, as make dist leaves them: what each
// archive holds, in the form its ecosystem expects, and that each packaged
// program runs where it belongs: the .debs and the Linux tarballs unpacked
// (the arm64 ones under qemu), the DOS package's program in dosbox, the
// Windows one under wine.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "double/reference.h"
#include "required_host.h"
#include "support/case_table.h"
#include "support/dosbox.h"
#include "support/files.h"
#include "support/hosts.h"
#include "support/process.h"
#include "support/wine.h"

namespace {

using namespace test_support;
using namespace std::chrono_literals;
namespace fs = std::filesystem;

const fs::path dist = LUVUT_DIST;
const std::string dos_zip = "LUVUT.ZIP";
const std::string windows_zip = "luvut-" LUVUT_VERSION "-windows-x86_64.zip";
const std::string web_zip = "luvut-" LUVUT_VERSION "-web.zip";

// The Linux program's artifacts, one pair for each processor.
struct linux_artifacts {
    const char* debian_arch;
    const char* arch;
    // The machine that readelf names in the program's header.
    const char* machine;
    // What runs the program here: nothing, or qemu.
    std::vector<std::string> runner;

    [[nodiscard]] std::string deb() const { return "luvut_" LUVUT_VERSION "_" + std::string(debian_arch) + ".deb"; }
    [[nodiscard]] std::string folder() const { return "luvut-" LUVUT_VERSION "-linux-" + std::string(arch); }
    [[nodiscard]] std::string tarball() const { return folder() + ".tar.gz"; }
    [[nodiscard]] std::vector<std::string> running(const fs::path& program) const {
        std::vector<std::string> command = runner;
        command.push_back(program);
        return command;
    }
};

// Names the processor in GoogleTest's messages.
void PrintTo(const linux_artifacts& tested, std::ostream* out) { *out << tested.debian_arch; }

const linux_artifacts amd64{"amd64", "x86_64", "Advanced Micro Devices X86-64", {}};
const linux_artifacts arm64{"arm64", "aarch64", "AArch64", {LUVUT_QEMU_AARCH64}};

// The standard output of a command that must succeed.
std::string output_of(const std::vector<std::string>& command) {
    const run_result result = run_command(command, "");
    EXPECT_TRUE(exited_with_zero(result.status)) << command[0] << " failed: " << result.error;
    return result.output;
}

std::vector<std::string> names_in(const fs::path& zip) {
    std::istringstream lines(output_of({"unzip", "-Z1", zip.string()}));
    std::vector<std::string> names;
    for (std::string name; std::getline(lines, name);) {
        names.push_back(name);
    }
    return names;
}

std::string member(const fs::path& zip, const std::string& name) { return output_of({"unzip", "-p", zip, name}); }

// Every line of text ends in CR LF.
bool has_crlf_line_ends(const std::string& text) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\n' && (i == 0 || text[i - 1] != '\r')) {
            return false;
        }
    }
    return !text.empty() && text.ends_with("\r\n");
}

const std::string ordered = program_output("1 2 3");

// Every artifact, in the order of their names, and their sums last.
const std::vector<std::string> artifacts = {dos_zip,     arm64.tarball(), amd64.tarball(), web_zip,
                                            windows_zip, amd64.deb(),     arm64.deb(),     "SHA256SUMS"};

class dist_artifacts : public testing::Test {
protected:
    void SetUp() override {
        for (const std::string& name : artifacts) {
            ASSERT_TRUE(fs::exists(dist / name)) << dist / name << " is missing: run make dist";
        }
    }
};

// What a person who checks a download runs is make check-dist's; here, that
// every artifact has one line, in order, and SHA256SUMS none.
TEST_F(dist_artifacts, the_sums_name_every_artifact_but_themselves) {
    std::istringstream lines(file_contents(dist / "SHA256SUMS"));
    std::vector<std::string> named;
    for (std::string line; std::getline(lines, line);) {
        named.push_back(line.substr(line.find("  ") + 2));
    }
    EXPECT_EQ(named, std::vector<std::string>(artifacts.begin(), artifacts.end() - 1));
}

TEST_F(dist_artifacts, the_zips_hold_the_expected_names) {
    EXPECT_EQ(names_in(dist / dos_zip),
              (std::vector<std::string>{"APPINFO/", "APPINFO/LUVUT.LSM", "BIN/", "BIN/LUVUT.COM", "DOC/", "DOC/LUVUT/",
                                        "DOC/LUVUT/LICENSE.TXT", "DOC/LUVUT/LUVUT.TXT", "DOC/LUVUT/LUVUTFI.TXT",
                                        "SOURCE/", "SOURCE/LUVUT/", "SOURCE/LUVUT/SOURCES.ZIP"}));
    EXPECT_EQ(names_in(dist / windows_zip), (std::vector<std::string>{"LICENSE.TXT", "README.TXT", "luvut.exe"}));
    EXPECT_EQ(output_of({"unzip", "-Z", "-v", dist / dos_zip}).find("compression method: stored"), std::string::npos)
        << "FreeDOS packages are deflated";
}

TEST_F(dist_artifacts, the_web_zip_holds_the_page_its_engine_with_its_licence_and_the_downloads) {
    std::vector<std::string> expected = {"LUVUT.COM", "downloads/"};
    for (const std::string& artifact : artifacts) {
        if (artifact != web_zip) {
            expected.push_back("downloads/" + artifact);
        }
    }
    std::sort(expected.begin(), expected.end());
    expected.insert(expected.end(),
                    {"engine/", "engine/LICENSE", "engine/README.txt", "engine/emulators.js", "engine/wdosbox.js",
                     "engine/wdosbox.wasm", "favicon.svg", "glyphs.json", "index.html", "keyboard.js", "licences/",
                     "licences/LICENSE.txt", "luvut.css", "manifest.webmanifest", "page.js", "player.js",
                     "service-worker.js", "text_screen.js"});
    EXPECT_EQ(names_in(dist / web_zip), expected);
    // The page lists every artifact beside it.
    const std::string page = member(dist / web_zip, "index.html");
    for (const std::string& artifact : artifacts) {
        if (artifact != web_zip) {
            EXPECT_NE(page.find("href=\"downloads/" + artifact + "\""), std::string::npos) << artifact;
        }
    }
    EXPECT_EQ(member(dist / web_zip, "LUVUT.COM"), file_contents(LUVUT_DOS_PROGRAM));
    EXPECT_EQ(member(dist / web_zip, "downloads/" + arm64.deb()), file_contents(dist / arm64.deb()));
    EXPECT_NE(member(dist / web_zip, "engine/LICENSE").find("GNU GENERAL PUBLIC LICENSE"), std::string::npos);
    EXPECT_NE(member(dist / web_zip, "engine/README.txt").find("Source: "), std::string::npos);
}

TEST_F(dist_artifacts, the_text_files_have_cr_lf_line_ends) {
    for (const char* name :
         {"APPINFO/LUVUT.LSM", "DOC/LUVUT/LICENSE.TXT", "DOC/LUVUT/LUVUT.TXT", "DOC/LUVUT/LUVUTFI.TXT"}) {
        EXPECT_TRUE(has_crlf_line_ends(member(dist / dos_zip, name))) << name;
    }
    for (const char* name : {"LICENSE.TXT", "README.TXT"}) {
        EXPECT_TRUE(has_crlf_line_ends(member(dist / windows_zip, name))) << name;
    }
}

TEST_F(dist_artifacts, the_dos_package_carries_the_built_program_and_the_commits_sources) {
    EXPECT_EQ(member(dist / dos_zip, "BIN/LUVUT.COM"), file_contents(LUVUT_DOS_PROGRAM));
    const scratch_folder scratch;
    std::ofstream(scratch.path() / "SOURCES.ZIP", std::ios::binary)
        << member(dist / dos_zip, "SOURCE/LUVUT/SOURCES.ZIP");
    const std::vector<std::string> sources = names_in(scratch.path() / "SOURCES.ZIP");
    for (const char* name : {"CMakeLists.txt", "src/main.cpp", "src/console/number_reader.h", "LICENSE"}) {
        EXPECT_NE(std::find(sources.begin(), sources.end(), name), sources.end()) << name << " is not in SOURCES.ZIP";
    }
}

// The Finnish manual of the DOS package is in code page 850, the code page
// of Finnish DOS: "järjestää" with ä as byte 0x84, and nothing in UTF-8.
TEST_F(dist_artifacts, the_dos_packages_finnish_manual_is_in_code_page_850) {
    const std::string manual = member(dist / dos_zip, "DOC/LUVUT/LUVUTFI.TXT");
    EXPECT_NE(manual.find("j\x84rjest\x84\x84 kolme kokonaislukua"), std::string::npos);
    EXPECT_EQ(manual.find('\xC3'), std::string::npos) << "a UTF-8 sequence";
}

class linux_artifacts_for : public dist_artifacts, public testing::WithParamInterface<linux_artifacts> {
protected:
    // The arm64 programs run under qemu, which must be there.
    void SetUp() override {
        dist_artifacts::SetUp();
        if (!HasFatalFailure() && !GetParam().runner.empty()) {
            require_host(qemu_aarch64_why_not());
        }
    }
};

std::string processor(const testing::TestParamInfo<linux_artifacts>& tested) { return tested.param.debian_arch; }

INSTANTIATE_TEST_SUITE_P(processors, linux_artifacts_for, testing::Values(amd64, arm64), processor);

TEST_P(linux_artifacts_for, the_debian_package_unpacked_orders_three_numbers) {
    const linux_artifacts& tested = GetParam();
    EXPECT_EQ(output_of({"dpkg-deb", "--field", dist / tested.deb(), "Architecture"}),
              std::string(tested.debian_arch) + "\n");
    const scratch_folder root;
    output_of({"dpkg-deb", "-x", dist / tested.deb(), root.path()});
    EXPECT_TRUE(fs::exists(root.path() / "usr/share/man/fi/man1/luvut.1.gz")) << "the Finnish manual";
    const run_result result = run_command(tested.running(root.path() / "usr/bin/luvut"), "3 1 2\n");
    EXPECT_EQ(result.output, ordered);
    EXPECT_TRUE(exited_with_zero(result.status));
}

TEST_P(linux_artifacts_for, the_tarball_holds_the_install_layout_under_one_folder) {
    std::istringstream lines(output_of({"tar", "-tvzf", dist / GetParam().tarball()}));
    std::vector<std::string> names;
    for (std::string line; std::getline(lines, line);) {
        EXPECT_NE(line.find(" 0/0 "), std::string::npos) << "owned by user and group 0, whoever built it: " << line;
        names.push_back(line.substr(line.rfind(' ') + 1));
    }
    const std::string top = GetParam().folder() + "/";
    EXPECT_EQ(names,
              (std::vector<std::string>{top, top + "bin/", top + "bin/luvut", top + "share/", top + "share/doc/",
                                        top + "share/doc/luvut/", top + "share/doc/luvut/LICENSE",
                                        top + "share/doc/luvut/README.md", top + "share/man/", top + "share/man/fi/",
                                        top + "share/man/fi/man1/", top + "share/man/fi/man1/luvut.1.gz",
                                        top + "share/man/man1/", top + "share/man/man1/luvut.1.gz"}));
}

// The program must run on any Linux on its processor: a static program of
// that machine that asks for no dynamic loader, small enough for any disk.
TEST_P(linux_artifacts_for, the_tarballs_program_is_static_and_runs_every_end_to_end_case) {
    const linux_artifacts& tested = GetParam();
    const scratch_folder root;
    output_of({"tar", "-xzf", dist / tested.tarball(), "-C", root.path()});
    const fs::path program = root.path() / tested.folder() / "bin/luvut";
    const std::string header = output_of({"readelf", "--file-header", program});
    EXPECT_NE(header.find(tested.machine), std::string::npos) << header;
    EXPECT_NE(header.find("EXEC (Executable file)"), std::string::npos) << header;
    const std::string segments = output_of({"readelf", "--program-headers", program});
    EXPECT_EQ(segments.find("INTERP"), std::string::npos) << "asks for a dynamic loader";
    EXPECT_EQ(segments.find("DYNAMIC"), std::string::npos) << "is linked dynamically";
    EXPECT_LE(fs::file_size(program), 64U * 1024U);
    for (const end_to_end_case& row : load_end_to_end_cases(LUVUT_CASES)) {
        const run_result result = run_command(tested.running(program), row.input);
        EXPECT_EQ(result.output, row.output) << "line " << row.line;
        EXPECT_EQ(result.error, "") << "line " << row.line;
        EXPECT_TRUE(exited_with_zero(result.status)) << "line " << row.line;
    }
}

TEST_F(dist_artifacts, the_dos_package_orders_three_numbers_in_dosbox) {
    require_host(dosbox_is_installed() ? "" : "dosbox is not installed");
    if (IsSkipped() || HasFatalFailure()) {
        return;
    }
    const scratch_folder scratch;
    std::ofstream(scratch.path() / "LUVUT.COM", std::ios::binary) << member(dist / dos_zip, "BIN/LUVUT.COM");
    dos_drive drive(scratch.path() / "LUVUT.COM");
    drive.write("IN.TXT", "3 1 2\n");
    ASSERT_TRUE(drive.run({"LUVUT.COM < IN.TXT > OUT.TXT"}, 1min)) << "dosbox did not finish";
    EXPECT_EQ(drive.read("OUT.TXT"), ordered);
}

TEST_F(dist_artifacts, the_windows_zip_orders_three_numbers_under_wine) {
    require_host(prepare_wine());
    if (IsSkipped() || HasFatalFailure()) {
        return;
    }
    const scratch_folder scratch;
    std::ofstream(scratch.path() / "luvut.exe", std::ios::binary) << member(dist / windows_zip, "luvut.exe");
    const run_result result = run_command(under_wine(scratch.path() / "luvut.exe"), "3 1 2\n");
    EXPECT_EQ(result.output, ordered);
    EXPECT_TRUE(exited_with_zero(result.status));
}

}  // namespace

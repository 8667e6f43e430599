// The release artifacts in build/dist, as make dist leaves them: what each
// archive holds, in the form its ecosystem expects, and that each packaged
// program runs where it belongs: the .debs, the rpms and the Linux tarballs
// unpacked (the other processors' under qemu), the DOS package's program in
// dosbox, the Windows one under wine.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "double/reference.h"
#include "required_host.h"
#include "support/case_table.h"
#include "support/dosbox.h"
#include "support/files.h"
#include "support/linux_targets.h"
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
const std::string source_tarball = "luvut-" LUVUT_VERSION ".tar.gz";
const std::string source_rpm = "luvut-" LUVUT_VERSION "-1.src.rpm";

// The Linux program's artifacts of one processor.
std::string deb(const std::string& debian_arch) { return "luvut_" LUVUT_VERSION "_" + debian_arch + ".deb"; }
std::string rpm(const linux_target& target) {
    return "luvut-" LUVUT_VERSION "-1." + std::string(target.rpm_arch) + ".rpm";
}
std::string folder(const linux_target& target) { return "luvut-" LUVUT_VERSION "-linux-" + std::string(target.arch); }
std::string tarball(const linux_target& target) { return folder(target) + ".tar.gz"; }

// The Debian architectures whose package holds the program.
std::vector<std::string> debian_archs(const linux_target& target) {
    if (*target.also_debian_arch != '\0') {
        return {target.debian_arch, target.also_debian_arch};
    }
    return {target.debian_arch};
}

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

// A gzipped member, as gzip unpacks it.
std::string gunzipped_member(const fs::path& zip, const std::string& name) {
    const run_result result = run_command({"gzip", "-d", "-c"}, member(zip, name));
    EXPECT_TRUE(exited_with_zero(result.status)) << name << ": " << result.error;
    return result.output;
}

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

// The command (a packaged program, on its host) orders three numbers.
void expect_orders_three_numbers(const std::vector<std::string>& command, const std::string& what) {
    const run_result result = run_command(command, "3 1 2\n");
    EXPECT_EQ(result.output, ordered) << what;
    EXPECT_TRUE(exited_with_zero(result.status)) << what;
}

// Every artifact, in the order of their names (as the C locale sorts them),
// and their sums last.
std::vector<std::string> every_artifact() {
    std::vector<std::string> names = {dos_zip, source_rpm, source_tarball, web_zip, windows_zip};
    for (const linux_target& target : linux_targets()) {
        if (*target.rpm_arch != '\0') {
            names.push_back(rpm(target));
        }
        names.push_back(tarball(target));
        for (const std::string& debian_arch : debian_archs(target)) {
            names.push_back(deb(debian_arch));
        }
    }
    std::sort(names.begin(), names.end());
    names.emplace_back("SHA256SUMS");
    return names;
}

const std::vector<std::string> artifacts = every_artifact();

// The web zip's folder of the page's engine, under the zip's own folder
// (empty where there is none): engine/dosbox-VERSION-HASH/, named for the
// version of Debian's source of it and the start of its files' SHA-256.
std::string engine_folder_in_web_zip() {
    const std::string top = "luvut-" LUVUT_VERSION "-web/";
    const std::string listing = output_of({"unzip", "-Z1", (dist / web_zip).string()});
    const auto engine_at = listing.find(top + "engine/dosbox-" LUVUT_ENGINE_VERSION "-");
    if (engine_at == std::string::npos) {
        return "";
    }
    return listing.substr(engine_at + top.size(), listing.find('\n', engine_at) - engine_at - top.size());
}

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

// The web zip unpacks into a folder of its own, which is the page.
TEST_F(dist_artifacts, the_web_zip_holds_the_page_its_engine_with_its_licence_and_the_downloads) {
    const std::string top = "luvut-" LUVUT_VERSION "-web/";
    std::vector<std::string> expected = {"LUVUT.COM", "READS.COM", "downloads/"};
    for (const std::string& artifact : artifacts) {
        if (artifact != web_zip) {
            expected.push_back("downloads/" + artifact);
        }
    }
    std::sort(expected.begin(), expected.end());
    // The engine's files are in a folder named for its build: the version
    // of Debian's source of it, and the start of the SHA-256 of its files.
    const std::string engine = engine_folder_in_web_zip();
    ASSERT_FALSE(engine.empty()) << "the engine's folder is engine/dosbox-" LUVUT_ENGINE_VERSION "-...";
    const std::string hash = output_of({"sh", "-c", R"(unzip -p "$0" "$1" "$2" | sha256sum)", (dist / web_zip).string(),
                                        top + engine + "dosbox.js", top + engine + "dosbox.wasm"});
    EXPECT_EQ(engine, "engine/dosbox-" LUVUT_ENGINE_VERSION "-" + hash.substr(0, 12) + "/");
    expected.insert(expected.end(), {"engine/",
                                     "engine/LICENSE",
                                     "engine/README.txt",
                                     engine,
                                     engine + "dosbox.js",
                                     engine + "dosbox.wasm",
                                     "engine/dosbox-source.tar",
                                     "favicon.svg",
                                     "index.fi.html",
                                     "index.html",
                                     "licences/",
                                     "licences/LICENSE.txt",
                                     "luvut-panel.js",
                                     "luvut.css",
                                     "luvut.js",
                                     "luvut.wasm",
                                     "manifest.fi.webmanifest",
                                     "manifest.webmanifest",
                                     "release.js",
                                     "service-worker.js",
                                     "source.json"});
    // Beside each of the page's files that compresses well, its copies
    // precompressed for hosts: all but the DOS programs and the licence
    // with no name ending, the engine's source, and the downloads.
    std::vector<std::string> with_copies;
    for (const std::string& name : expected) {
        with_copies.push_back(top + name);
        const bool copied = !name.ends_with("/") && !name.ends_with(".COM") && name != "engine/LICENSE" &&
                            !name.ends_with(".tar") && !name.starts_with("downloads/");
        if (copied) {
            with_copies.push_back(top + name + ".br");
            with_copies.push_back(top + name + ".gz");
        }
    }
    expected = with_copies;
    expected.insert(expected.begin(), top);
    EXPECT_EQ(names_in(dist / web_zip), expected);
    // The page lists every artifact beside it, in each of its languages.
    for (const char* language : {"index.html", "index.fi.html"}) {
        const std::string page = member(dist / web_zip, top + language);
        for (const std::string& artifact : artifacts) {
            if (artifact != web_zip) {
                EXPECT_NE(page.find("href=\"downloads/" + artifact + "\""), std::string::npos)
                    << language << ": " << artifact;
            }
        }
    }
    EXPECT_EQ(member(dist / web_zip, top + "LUVUT.COM"), file_contents(LUVUT_DOS_PROGRAM));
    EXPECT_EQ(member(dist / web_zip, top + "downloads/" + deb("armhf")), file_contents(dist / deb("armhf")));
    EXPECT_NE(member(dist / web_zip, top + "engine/LICENSE").find("GNU GENERAL PUBLIC LICENSE"), std::string::npos);
    EXPECT_NE(member(dist / web_zip, top + "engine/README.txt").find("scripts/build-engine"), std::string::npos);
    // The engine's source builds it again: the source package's files,
    // the project's patches and build files, and the script.
    const std::string source = output_of(
        {"sh", "-c", R"(unzip -p "$0" "$1" | tar -t)", (dist / web_zip).string(), top + "engine/dosbox-source.tar"});
    const std::string dsc = "dosbox-source/build/engine-source/dosbox_" LUVUT_ENGINE_VERSION ".dsc";
    for (const std::string& file :
         {std::string("dosbox-source/scripts/build-engine"),
          std::string("dosbox-source/scripts/lib/debian-archive.bash"),
          std::string("dosbox-source/engine/patches/series"), std::string("dosbox-source/engine/glue/main.cpp"), dsc}) {
        EXPECT_NE(source.find(file + "\n"), std::string::npos) << file;
    }
    EXPECT_EQ(gunzipped_member(dist / web_zip, top + "index.html.gz"), member(dist / web_zip, top + "index.html"));
}

// The engine's source in the web zip builds the page's engine again, byte
// for byte, from its own files alone: with no network, where apt could not
// reach Debian's archive.
TEST_F(dist_artifacts, the_engines_source_builds_the_same_engine_with_no_network) {
    const std::string top = "luvut-" LUVUT_VERSION "-web/";
    const scratch_folder work;
    const std::string unpacked = (work.path() / "dosbox-source").string();
    output_of({"sh", "-c", R"(unzip -p "$0" "$1" | tar -x -C "$2")", (dist / web_zip).string(),
               top + "engine/dosbox-source.tar", work.path().string()});
    const fs::path built = work.path() / "engine";
    const run_result result =
        run_command({"unshare", "--map-root-user", "--net", unpacked + "/scripts/build-engine", built.string()}, "");
    ASSERT_TRUE(exited_with_zero(result.status)) << result.error;
    const std::string engine = engine_folder_in_web_zip();
    ASSERT_FALSE(engine.empty());
    for (const char* file : {"dosbox.js", "dosbox.wasm"}) {
        EXPECT_EQ(file_contents(built / file), member(dist / web_zip, top + engine + file)) << file;
    }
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

// The DOS package's manual texts give their examples as they are typed at
// the DOS prompt, not at a Unix shell.
TEST_F(dist_artifacts, the_dos_packages_manuals_give_dos_examples) {
    for (const char* text : {"DOC/LUVUT/LUVUT.TXT", "DOC/LUVUT/LUVUTFI.TXT"}) {
        const std::string manual = member(dist / dos_zip, text);
        EXPECT_NE(manual.find("C:\\>ECHO 7 2 5 | LUVUT\r\n"), std::string::npos) << text;
        EXPECT_NE(manual.find("C:\\>LUVUT < LUVUT.IN\r\n"), std::string::npos) << text;
        EXPECT_EQ(manual.find("printf"), std::string::npos) << text;
    }
}

// The Windows program's README says to start it from a console window.
TEST_F(dist_artifacts, the_windows_readme_says_to_start_it_from_a_console_window) {
    EXPECT_NE(member(dist / windows_zip, "README.TXT").find("Start it from a console window"), std::string::npos);
}

// The Finnish manual of the DOS package is in code page 850, the code page
// of Finnish DOS: "järjestää" with ä as byte 0x84, and nothing in UTF-8.
TEST_F(dist_artifacts, the_dos_packages_finnish_manual_is_in_code_page_850) {
    const std::string manual = member(dist / dos_zip, "DOC/LUVUT/LUVUTFI.TXT");
    EXPECT_NE(manual.find("j\x84rjest\x84\x84 kolme kokonaislukua"), std::string::npos);
    EXPECT_EQ(manual.find('\xC3'), std::string::npos) << "a UTF-8 sequence";
}

class linux_artifacts_for : public dist_artifacts, public testing::WithParamInterface<linux_target> {
protected:
    // The other processors' programs run under qemu, which must be there.
    void SetUp() override {
        dist_artifacts::SetUp();
        if (!HasFatalFailure()) {
            require_host(GetParam().emulator_why_not());
        }
    }
};

std::string processor(const testing::TestParamInfo<linux_target>& tested) { return tested.param.debian_arch; }

INSTANTIATE_TEST_SUITE_P(processors, linux_artifacts_for, testing::ValuesIn(linux_targets()), processor);

// The processors that rpm distributions ship for: all but MIPS.
class rpm_artifacts_for : public linux_artifacts_for {};

std::vector<linux_target> rpm_targets() {
    std::vector<linux_target> targets;
    std::copy_if(linux_targets().begin(), linux_targets().end(), std::back_inserter(targets),
                 [](const linux_target& target) { return *target.rpm_arch != '\0'; });
    return targets;
}

INSTANTIATE_TEST_SUITE_P(processors, rpm_artifacts_for, testing::ValuesIn(rpm_targets()), processor);

TEST_P(linux_artifacts_for, the_debian_package_unpacked_orders_three_numbers) {
    for (const std::string& debian_arch : debian_archs(GetParam())) {
        const fs::path package = dist / deb(debian_arch);
        EXPECT_EQ(output_of({"dpkg-deb", "--field", package, "Architecture"}), debian_arch + "\n");
        const scratch_folder root;
        output_of({"dpkg-deb", "-x", package, root.path()});
        EXPECT_TRUE(fs::exists(root.path() / "usr/share/man/fi/man1/luvut.1.gz")) << "the Finnish manual";
        expect_orders_three_numbers(GetParam().running(root.path() / "usr/bin/luvut"), debian_arch);
    }
}

TEST_P(rpm_artifacts_for, the_rpm_package_holds_the_install_layout_and_orders_three_numbers) {
    const fs::path package = dist / rpm(GetParam());
    // rpm opens a database even to read a package: Debian's is in the home,
    // which every run shares, so this one has its own.
    const scratch_folder database;
    const std::string dbpath = database.path().string();
    EXPECT_EQ(output_of({"rpm", "--dbpath", dbpath, "-qp", "--queryformat", "%{ARCH}", package}), GetParam().rpm_arch);
    EXPECT_EQ(output_of({"rpm", "--dbpath", dbpath, "-qlp", package}),
              "/usr/bin/luvut\n/usr/share/doc/luvut\n/usr/share/doc/luvut/LICENSE\n/usr/share/doc/luvut/README.md\n"
              "/usr/share/man/fi/man1/luvut.1.gz\n/usr/share/man/man1/luvut.1.gz\n");
    const scratch_folder root;
    const run_result unpacked = run_command(
        {"sh", "-c", R"(cd "$1" && rpm2cpio "$2" | cpio -id --quiet)", "sh", root.path().string(), package.string()},
        "");
    ASSERT_TRUE(exited_with_zero(unpacked.status)) << unpacked.error;
    expect_orders_three_numbers(GetParam().running(root.path() / "usr/bin/luvut"), rpm(GetParam()));
}

TEST_P(linux_artifacts_for, the_tarball_holds_the_install_layout_under_one_folder) {
    std::istringstream lines(output_of({"tar", "-tvzf", dist / tarball(GetParam())}));
    std::vector<std::string> names;
    for (std::string line; std::getline(lines, line);) {
        EXPECT_NE(line.find(" 0/0 "), std::string::npos) << "owned by user and group 0, whoever built it: " << line;
        names.push_back(line.substr(line.rfind(' ') + 1));
    }
    const std::string top = folder(GetParam()) + "/";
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
    const linux_target& tested = GetParam();
    const scratch_folder root;
    output_of({"tar", "-xzf", dist / tarball(tested), "-C", root.path()});
    const fs::path program = root.path() / folder(tested) / "bin/luvut";
    const std::string header = output_of({"readelf", "--file-header", program});
    EXPECT_NE(header.find(std::string("Machine:                           ") + tested.machine + "\n"),
              std::string::npos)
        << header;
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

// The x86-64 rpm as an rpm system installs it, into an empty root of its
// own: the program runs there, rpm -V finds every file as packaged, man
// finds the Finnish page, and rpm -e leaves none of the package's files
// behind (only the folders that a system's own packages would own, and
// rpm's database, where rpm systems keep it: Debian's rpm keeps its own in
// the home folder).
TEST_F(dist_artifacts, the_rpm_package_installs_verifies_and_erases_cleanly) {
    const scratch_folder root;
    const std::string at = root.path().string();
    const std::string package = (dist / rpm(linux_targets().front())).string();
    const std::vector<std::string> rpm_in_root = {"rpm", "--root", at, "--dbpath", "/var/lib/rpm"};
    const auto rpm_with = [&](std::initializer_list<std::string> arguments) {
        std::vector<std::string> command = rpm_in_root;
        command.insert(command.end(), arguments);
        return output_of(command);
    };
    rpm_with({"-i", package});
    expect_orders_three_numbers({root.path() / "usr/bin/luvut"}, "installed");
    EXPECT_EQ(rpm_with({"-V", "luvut"}), "") << "rpm -V finds every file as it was packaged";
    const run_result manual = run_command(
        {"env", "MANPATH=" + at + "/usr/share/man", "MANWIDTH=80", "LC_ALL=C.UTF-8", "man", "-L", "fi", "luvut"}, "");
    EXPECT_NE(manual.output.find("NIMI"), std::string::npos) << manual.output << manual.error;
    rpm_with({"-e", "luvut"});
    std::vector<std::string> left;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(root.path())) {
        const std::string path = entry.path().lexically_relative(root.path()).string();
        if (!entry.is_directory() && !path.starts_with("var/lib/rpm")) {
            left.push_back(path);
        }
    }
    EXPECT_EQ(left, std::vector<std::string>{}) << "files that rpm -e left behind";
    EXPECT_FALSE(fs::exists(root.path() / "usr/share/doc/luvut")) << "the package's own folder";
}

TEST_F(dist_artifacts, the_dos_package_orders_three_numbers_in_dosbox) {
    require_host(dosbox_why_not());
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
    expect_orders_three_numbers(under_wine(scratch.path() / "luvut.exe"), "luvut.exe");
}

}  // namespace

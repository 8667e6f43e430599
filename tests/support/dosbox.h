// Running LUVUT.COM in a headless dosbox session, on a drive C of its own.
#pragma once

#include <chrono>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace test_support {

// An 8.3 name: the kind of file (a letter), then the number, as in I0007.TXT.
std::string dos_name(std::string_view kind, std::size_t index, std::string_view extension = "TXT");

// Why LUVUT.COM cannot run in dosbox here (dosbox is not installed, or the
// DOS build with its console helpers is missing), or an empty text.
std::string dosbox_why_not();
// Why the DOS build is missing, or an empty text: DOSBox-X needs it too.
std::string dos_build_why_not();

// A scratch folder that a dosbox session mounts as drive C. It holds
// LUVUT.COM (the build's, or the one given), the console helpers KEYS.COM and SCREEN.COM built beside it,
// MARK.TXT (a file to copy where a batch file records that something
// happened, since a redirection on an IF line is carried out whether the
// condition holds or not) and whatever a test adds. The folder goes with
// the object unless keep is called.
class dos_drive {
public:
    explicit dos_drive(const std::filesystem::path& program = LUVUT_DOS_PROGRAM);
    ~dos_drive();
    dos_drive(const dos_drive&) = delete;
    dos_drive& operator=(const dos_drive&) = delete;

    [[nodiscard]] const std::filesystem::path& path() const { return path_; }
    void write(const std::string& name, const std::string& bytes) const;
    [[nodiscard]] std::string read(const std::string& name) const;
    [[nodiscard]] bool has(const std::string& name) const;

    // Runs the batch lines in dosbox, then ends it; mounts come first, each
    // a drive letter and a host folder. False when dosbox did not finish by
    // the deadline (it is then killed): a program that waits for input that
    // never comes fails this way.
    [[nodiscard]] bool run(const std::vector<std::string>& batch, std::chrono::seconds timeout,
                           const std::vector<std::pair<char, std::string>>& mounts = {}) const;

    // The batch line that copies MARK.TXT to marker when the command before
    // it left an ERRORLEVEL of 0.
    static std::string mark_if_errorlevel_zero(const std::string& marker);

    // Keeps the folder for a look after a failure, and says where it is.
    void keep();

private:
    std::filesystem::path path_;
    bool kept_ = false;
};

}  // namespace test_support

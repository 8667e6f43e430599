// LUVUT.COM in dosbox, redirected: the shared end-to-end cases, so that the
// DOS build is held to the same bytes as the Linux one, and output to a full
// disk.
//
// Every case of a test runs in one dosbox session, driven by one batch file
// that ends with EXIT. dosbox's own exit status says nothing about the
// program, so the batch file records each ERRORLEVEL of 0 by copying the
// marker file.
#include <gtest/gtest.h>

#include <sys/mount.h>

#include <filesystem>
#include <fstream>

#include "dos_cases.h"
#include "required_host.h"
#include "support/case_table.h"
#include "support/dosbox.h"
#include "support/files.h"

namespace {

using namespace test_support;
using namespace std::chrono_literals;

class dos_program : public testing::Test {
protected:
    void SetUp() override { require_host(dosbox_why_not()); }
};

TEST_F(dos_program, runs_every_case_of_the_table_in_dosbox) {
    dos_drive drive;
    const std::vector<end_to_end_case> cases = load_end_to_end_cases(LUVUT_CASES);
    ASSERT_TRUE(drive.run(batch_of_cases(drive, cases), 3min)) << "dosbox did not finish";
    expect_cases_answered(drive, cases);
}

// Mounts a small tmpfs on folder and fills it up; false when it cannot be
// mounted, which takes root.
bool mount_full_tmpfs(const std::filesystem::path& folder) {
    if (::mount("luvut", folder.c_str(), "tmpfs", 0, "size=8k") != 0) {
        return false;
    }
    std::ofstream fill(folder / "FILL.BIN", std::ios::binary);
    const std::string block(4096, 'f');
    while (fill.write(block.data(), static_cast<std::streamsize>(block.size())) && fill.flush()) {
    }
    return true;
}

// A host folder that is full, mounted as drive D. (dosbox's FAT image driver
// does not report a full disk: a write there seems to succeed and the
// directory is damaged.)
class full_folder {
public:
    full_folder() : mounted_(mount_full_tmpfs(folder_.path())) {}
    ~full_folder() {
        if (mounted_) {
            ::umount(folder_.path().c_str());
        }
    }
    full_folder(const full_folder&) = delete;
    full_folder& operator=(const full_folder&) = delete;

    [[nodiscard]] bool mounted() const { return mounted_; }
    [[nodiscard]] const std::filesystem::path& path() const { return folder_.path(); }

private:
    scratch_folder folder_;
    bool mounted_ = false;
};

TEST_F(dos_program, ends_silently_when_the_disk_is_full) {
    const full_folder full;
    if (!full.mounted()) {
        GTEST_SKIP() << "a full folder needs a tmpfs mounted, which takes root: skipped";
    }
    dos_drive drive;
    drive.write("IN.TXT", "3 1 2\n");
    const std::vector<std::string> batch = {"LUVUT.COM < IN.TXT > D:\\OUT.TXT",
                                            dos_drive::mark_if_errorlevel_zero("ZERO.TXT"), "COPY MARK.TXT AFTER.TXT"};
    ASSERT_TRUE(drive.run(batch, 1min, {{'D', full.path().string()}})) << "dosbox did not finish";

    EXPECT_TRUE(drive.has("ZERO.TXT")) << "ERRORLEVEL was not 0";
    EXPECT_TRUE(drive.has("AFTER.TXT")) << "the batch file did not go on";
    EXPECT_EQ(
        std::filesystem::exists(full.path() / "OUT.TXT") ? std::filesystem::file_size(full.path() / "OUT.TXT") : 0, 0U)
        << "nothing can have been written";
    if (HasFailure()) {
        drive.keep();
    }
}

}  // namespace

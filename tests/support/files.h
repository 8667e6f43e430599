// Scratch files and folders for the tests, gone with the objects that made
// them, and reading a whole file.
#pragma once

#include <filesystem>
#include <string>

namespace test_support {

// A file in /tmp holding contents, unlinked when the object goes.
class scratch_file {
public:
    explicit scratch_file(const std::string& contents = "");
    ~scratch_file();
    scratch_file(const scratch_file&) = delete;
    scratch_file& operator=(const scratch_file&) = delete;

    [[nodiscard]] const char* path() const { return path_; }

private:
    char path_[32] = "/tmp/luvut-scratch-XXXXXX";
};

// An empty folder in /tmp, removed with all it holds when the object goes.
class scratch_folder {
public:
    scratch_folder();
    ~scratch_folder();
    scratch_folder(const scratch_folder&) = delete;
    scratch_folder& operator=(const scratch_folder&) = delete;

    [[nodiscard]] const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

// The bytes of a file; empty when it cannot be read.
std::string file_contents(const std::filesystem::path& path);

}  // namespace test_support

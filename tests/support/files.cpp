/*
 * Creates uniquely named files and folders under /tmp and ties their removal to object lifetime; a
 * failure to create one throws, so a constructed object has a real path.
 */
#include "support/files.h"

#include <unistd.h>

#include <fstream>
#include <iterator>
#include <stdexcept>

#include "support/process.h"

namespace test_support {

scratch_file::scratch_file(const std::string& contents) {
    // mkstemp replaces the X's in path_ itself, which is why path_ is a writable array.
    const int fd = ::mkstemp(path_);
    if (fd < 0) {
        throw std::runtime_error("mkstemp failed");
    }
    write_all(fd, contents);
    ::close(fd);
}

scratch_file::~scratch_file() { ::unlink(path_); }

scratch_folder::scratch_folder() {
    char name[] = "/tmp/luvut-scratch-XXXXXX";
    if (::mkdtemp(name) == nullptr) {
        throw std::runtime_error("mkdtemp failed");
    }
    path_ = name;
}

scratch_folder::~scratch_folder() {
    // A failed removal is passed over, since a destructor must not throw.
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

std::string file_contents(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

}  // namespace test_support

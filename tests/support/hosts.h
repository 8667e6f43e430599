// The hosts whose builds of the program run here as processes: Linux
// itself, Linux on 64-bit ARM under qemu's user-mode emulator, and Windows
// under wine.
#pragma once

#include <string>
#include <vector>

namespace test_support {

struct host {
    const char* name;
    // Gets the host ready to run the program; returns why it cannot run it
    // here, or an empty text when it can.
    std::string (*prepare)();
    // The command that runs the program on this host.
    std::vector<std::string> command;
};

host linux_host();
host arm64_host();

// Why qemu-aarch64, which runs the arm64 programs here, does not run, or an
// empty text when it does.
std::string qemu_aarch64_why_not();
host windows_host();

}  // namespace test_support

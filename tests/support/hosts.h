// The hosts whose builds of the program run here as processes: Linux
// itself, Linux on the other processors under qemu's user-mode emulators,
// and Windows under wine.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace test_support {

struct host {
    std::string name;
    // Gets the host ready to run the program; returns why it cannot run it
    // here, or an empty text when it can.
    std::function<std::string()> prepare;
    // The command that runs the program on this host.
    std::vector<std::string> command;
};

host linux_host();

// The Linux program on this machine's processor (linux_host), then on each
// other one under qemu.
std::vector<host> linux_hosts();

host windows_host();

}  // namespace test_support

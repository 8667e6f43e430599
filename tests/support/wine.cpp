#include "support/wine.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "support/process.h"

namespace test_support {

namespace {

// The wine server of the prefix: wine's own, beside wine64.
std::string server() { return std::filesystem::path(LUVUT_WINE).replace_filename("wineserver"); }

// Runs a command of wine's with /dev/null as its standard descriptors (with
// them closed wineboot waits for ever, and a descriptor of the test's must
// not be held by what wine leaves running); true when it exited with status
// 0 in time.
bool run_quietly(const std::vector<std::string>& command, std::chrono::milliseconds timeout = deadline) {
    const int null = ::open("/dev/null", O_RDWR | O_CLOEXEC);
    const bool exited = exited_with_zero(wait_for_exit(start_command(command, null, null, null), timeout));
    ::close(null);
    return exited;
}

// Making a prefix takes seconds, so it is made once and marked ready; the
// lock keeps tests that run side by side from making it twice.
bool make_prefix_once(const std::filesystem::path& prefix) {
    const std::filesystem::path ready = prefix / "luvut-ready";
    std::filesystem::create_directories(prefix);
    const int lock = ::open((prefix.string() + ".lock").c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
    if (lock < 0 || ::flock(lock, LOCK_EX) != 0) {
        return false;
    }
    bool made = std::filesystem::exists(ready);
    if (!made) {
        // What wineboot starts in the background goes on after it, so the
        // prefix is ready only once the wine server has nothing left to run.
        made = run_quietly({LUVUT_WINE, "wineboot", "--init"}, std::chrono::minutes(2)) &&
               run_quietly({server(), "--wait"}, std::chrono::minutes(1));
        if (made) {
            made = ::close(::open(ready.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644)) == 0;
        }
    }
    ::close(lock);
    return made;
}

}  // namespace

std::string prepare_wine() {
    if (::access(LUVUT_WINE, X_OK) != 0) {
        return LUVUT_WINE " is not installed (Debian's wine64)";
    }
    // No debugging chatter on standard error, and no offer to install the
    // .NET and HTML engines, which would wait on a window.
    ::setenv("WINEPREFIX", LUVUT_WINE_PREFIX, 1);
    ::setenv("WINEDEBUG", "-all", 1);
    ::setenv("WINEDLLOVERRIDES", "mscoree,mshtml=", 1);
    if (!make_prefix_once(LUVUT_WINE_PREFIX)) {
        return "wineboot could not make the prefix " LUVUT_WINE_PREFIX;
    }
    // A server that outlives each run by some seconds, started with the
    // services that wine starts beside it by a first run that holds none of
    // the test's descriptors: a service started by a test's run would keep
    // that run's output open for as long as the server lives.
    static_cast<void>(run_quietly({server(), "--persistent=10"}));
    static_cast<void>(run_quietly({LUVUT_WINE, "cmd.exe", "/c", "exit"}));
    return {};
}

std::string windows_path(const std::string& host_path) {
    std::string path = "Z:" + host_path;
    std::replace(path.begin(), path.end(), '/', '\\');
    return path;
}

std::vector<std::string> under_wine(const std::string& program) { return {LUVUT_WINE, program}; }

}  // namespace test_support

#include "support/wine.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <iostream>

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

// Whether the process is still running (it is not waited for otherwise).
bool still_running(pid_t pid) { return ::waitpid(pid, nullptr, WNOHANG) == 0; }

// Keeps the prefix's wine server, and the services that wine starts beside
// it, running for as long as this test process lives, so that every run of
// the tests finds them ready. Left to itself, the server ends a few seconds
// after its last client, and then two things go wrong. The run that starts
// it again starts the services too, and they keep that run's standard error
// open for as long as the server lives, so that reading it to its end waits
// out the whole deadline; and a run that comes just as the server is ending
// (after just such a wait, say, when the deadline and the server's linger
// are alike) can fail to start at all.
//
// The keeper is a wine command that waits on a pipe of which only this
// process holds the other end, and it ends with this process. The server
// and the services are started first with /dev/null for their descriptors.
// Where the keeper or the check after it finds a server that was ending, it
// is started again, a bounded number of times, and each time is reported.
bool keep_server_running() {
    static const bool running = [] {
        constexpr int tries = 3;
        for (int attempt = 1; attempt <= tries; ++attempt) {
            static_cast<void>(run_quietly({server(), "--persistent=10"}));
            int wait[2];
            if (::pipe2(wait, O_CLOEXEC) != 0) {
                return false;
            }
            const int null = ::open("/dev/null", O_RDWR | O_CLOEXEC);
            const pid_t keeper = start_command({LUVUT_WINE, "cmd.exe", "/c", "pause"}, wait[0], null, null);
            ::close(null);
            ::close(wait[0]);
            if (run_quietly({LUVUT_WINE, "cmd.exe", "/c", "exit"}) && still_running(keeper)) {
                // wait[1] is never written, and is closed only as this
                // process ends.
                return true;
            }
            ::close(wait[1]);
            std::cerr << "wine's server was not ready for the tests (try " << attempt << " of " << tries
                      << "); starting it again\n";
            ::kill(keeper, SIGKILL);
            ::waitpid(keeper, nullptr, 0);
        }
        return false;
    }();
    return running;
}

// Wine 10 looks for a Wayland display in XDG_RUNTIME_DIR, and where that is
// not set (a root shell, a container, sudo) it says so on the console that
// the program writes to. So wine runs with a runtime folder of this test
// process's own, private (mode 0700) as the folder of a session is, and
// removed as the process ends: nothing that wine writes there lands in a
// folder that another run shares, nor in a desktop session's own.
std::string& runtime_folder() {
    static std::string folder = (std::filesystem::temp_directory_path() / "luvut-wine-runtime-XXXXXX").string();
    return folder;
}

void remove_runtime_folder() {
    std::error_code ignored;
    std::filesystem::remove_all(runtime_folder(), ignored);
}

bool give_wine_a_runtime_folder() {
    static const bool made = ::mkdtemp(runtime_folder().data()) != nullptr && std::atexit(remove_runtime_folder) == 0;
    return made && ::setenv("XDG_RUNTIME_DIR", runtime_folder().c_str(), 1) == 0;
}

}  // namespace

std::string prepare_wine() {
    if (::access(LUVUT_WINE, X_OK) != 0) {
        return LUVUT_WINE " is not installed (Debian's wine64)";
    }
    // No debugging chatter on standard error but the loader's errors of
    // memory, which luvut_wine_start looks for, and no offer to install the
    // .NET and HTML engines, which would wait on a window. The prefix, and
    // so its wine server, is this build tree's own, apart from every other
    // run's and from the user's own ~/.wine; and wine's menu builder, which
    // writes the prefix's programs into the menus and file types of the
    // home that every run shares, does not run.
    ::setenv("WINEPREFIX", LUVUT_WINE_PREFIX, 1);
    ::setenv("WINEDEBUG", "-all,err+virtual", 1);
    ::setenv("WINEDLLOVERRIDES", "mscoree,mshtml=;winemenubuilder.exe=d", 1);
    if (!give_wine_a_runtime_folder()) {
        return "no runtime folder could be made for wine in " + std::filesystem::temp_directory_path().string();
    }
    if (!make_prefix_once(LUVUT_WINE_PREFIX)) {
        return "wineboot could not make the prefix " LUVUT_WINE_PREFIX;
    }
    if (!keep_server_running()) {
        return "wine could not start its server for the prefix " LUVUT_WINE_PREFIX;
    }
    return {};
}

std::string windows_path(const std::string& host_path) {
    std::string path = "Z:" + host_path;
    std::replace(path.begin(), path.end(), '/', '\\');
    return path;
}

std::vector<std::string> under_wine(const std::string& program) {
    return {LUVUT_WINE_START, LUVUT_WINE_RETRIES, LUVUT_WINE, program};
}

}  // namespace test_support

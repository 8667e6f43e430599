/*
 * Runs a node script against a drive: the batch lines are written there as RUN.BAT before node
 * starts, and the script's exit status and log are returned after a wait of at most 300 seconds.
 */
#include "support/node_session.h"

#include <fcntl.h>
#include <unistd.h>

#include "support/files.h"
#include "support/process.h"

namespace test_support {

std::string node_why_not() {
    if (!exited_with_zero(wait_for_exit(start_command({"node", "--version"}, -1, -1, -1)))) {
        return "node is not installed";
    }
    return "";
}

node_session run_node_session(std::vector<std::string> script_and_arguments, const dos_drive& drive,
                              const std::vector<std::string>& batch, const typing& keys) {
    std::string lines;
    for (const std::string& line : batch) {
        lines += line + "\r\n";
    }
    drive.write("RUN.BAT", lines);

    std::vector<std::string> command = {"node"};
    command.insert(command.end(), script_and_arguments.begin(), script_and_arguments.end());
    if (!keys.keys.empty()) {
        command.insert(command.end(), {keys.once_screen_shows, keys.keys});
    }
    // The log is kept off the drive, whose files a session may write back.
    const scratch_file log;
    // Both output streams share this descriptor and its file offset, so neither overwrites the
    // other.
    const int fd = ::open(log.path(), O_WRONLY | O_TRUNC | O_CLOEXEC);
    const pid_t pid = start_command(command, -1, fd, fd);
    ::close(fd);
    const int status = wait_for_exit(pid, 300s);
    node_session session;
    // A normal exit with 2 gives 2, while an end by a signal gives -1, which run_in_dosbox_x
    // reports as a session out of time.
    session.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    session.log = file_contents(log.path());
    return session;
}

}  // namespace test_support

/*
 * Forks a child that first makes the folder read-only for itself, then does the work and sends the
 * returned string back through a pipe.
 */
#include "support/read_only.h"

#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>

namespace corvane {
namespace {

bool MakeReadOnly(const std::filesystem::path& folder) {
    if (geteuid() != 0)
        return chmod(folder.c_str(), 0500) == 0;
    // The order matters: the namespace is made private first, so that no mount spreads out of it,
    // and the folder is bound onto itself to become a mount that can be remounted read-only alone.
    return unshare(CLONE_NEWNS) == 0 && mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0 &&
           mount(folder.c_str(), folder.c_str(), nullptr, MS_BIND, nullptr) == 0 &&
           mount(nullptr, folder.c_str(), nullptr, MS_BIND | MS_REMOUNT | MS_RDONLY, nullptr) == 0;
}

} // namespace

std::string InReadOnlyFolder(const std::filesystem::path& folder, const std::function<std::string()>& work) {
    int ends[2];
    if (pipe(ends) != 0)
        return "no pipe";
    const pid_t child = fork();
    if (child == 0) {
        close(ends[0]);
        const std::string answer = MakeReadOnly(folder) ? work() : "no read-only folder to be had";
        [[maybe_unused]] const ssize_t written = write(ends[1], answer.data(), answer.size());
        // Skips the exit handlers and stdio buffers inherited from the parent.
        _exit(0);
    }
    // While the parent held this end open, read would never return 0.
    close(ends[1]);
    std::string answer;
    char buffer[512];
    for (ssize_t count; (count = read(ends[0], buffer, sizeof buffer)) > 0;)
        answer.append(buffer, count);
    close(ends[0]);
    // Waiting only after reading lets an answer larger than the pipe's buffer through.
    waitpid(child, nullptr, 0);
    chmod(folder.c_str(), 0700);
    return answer;
}

} // namespace corvane

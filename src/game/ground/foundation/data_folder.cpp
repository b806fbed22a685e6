/*
 * Claims a data folder through an exclusive flock on a lock file that stays open while the claim
 * lives. The constructor makes the folder, takes the lock, writes its process number into the file
 * so that a second client can name the holder, and last tries whether the disk has room. Failures
 * end in Refuse, which logs the message and throws it.
 */
#include "game/ground/foundation/data_folder.h"

#include "base/log.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace corvane {
namespace {

namespace fs = std::filesystem;

std::string Reason(int code) {
    return std::generic_category().message(code);
}

[[noreturn]] void Refuse(const std::string& message) {
    Log::Error("[DataFolder] {0}", message);
    throw DataFolderError(message);
}

[[noreturn]] void RefuseFor(const fs::path& folder, int code) {
    switch (code) {
    case EROFS:
    case EACCES:
    case EPERM:
        Refuse(Args("Corvane cannot write to its data folder {0} ({1}). Make it writable, or start Corvane with "
                    "--data-dir and another folder.",
                    folder, Reason(code)));
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
        Refuse(Args("The disk of Corvane's data folder {0} is full ({1}). Free some space and start Corvane again.",
                    folder, Reason(code)));
    default: Refuse(Args("Corvane cannot use its data folder {0}: {1}.", folder, Reason(code)));
    }
}

// The number that the holder wrote into the lock, if any.
std::string Holder(int lock) {
    // One byte is held back from the read, so a zero always ends the text for strcspn. A file with
    // "4711\n" gives "4711".
    char text[32] = {};
    const ssize_t size = pread(lock, text, sizeof text - 1, 0);
    return size > 0 ? std::string(text, std::strcspn(text, "\n")) : "";
}

// A file as large as what the client needs room for, written and removed again: an empty lock file still fits on a
// full disk.
void CheckRoom(const fs::path& folder) {
    const fs::path probe = folder / ".room";
    const std::string room(DataFolderClaim::RoomNeeded, '\0');
    const int file = open(probe.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (file < 0)
        RefuseFor(folder, errno);
    int failure = 0;
    // A write may take only a part, so each round goes on from `done` until all 262144 bytes are
    // out or a call fails.
    for (size_t done = 0; done < room.size() && !failure;) {
        const ssize_t count = TEMP_FAILURE_RETRY(write(file, room.data() + done, room.size() - done));
        // Kept here because close and unlink may change errno. The throw waits until the probe
        // file is gone.
        if (count < 0)
            failure = errno;
        else
            done += count;
    }
    close(file);
    unlink(probe.c_str());
    if (failure)
        RefuseFor(folder, failure);
}

} // namespace

DataFolderClaim::DataFolderClaim(const fs::path& folder) {
    std::error_code error;
    fs::create_directories(folder, error);
    if (error)
        RefuseFor(folder, error.value());
    // Opened without O_TRUNC, since the lock is not held yet and the number in the file may be
    // another client's. O_CLOEXEC keeps programs started from here from inheriting the descriptor
    // and the lock with it.
    _lock = open(LockFile(folder).c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (_lock < 0)
        RefuseFor(folder, errno);
    // The lock goes with the process, so a client that was killed holds nothing.
    if (flock(_lock, LOCK_EX | LOCK_NB) != 0) {
        // Saved before Holder and close, which may change errno.
        const int code = errno;
        const std::string holder = Holder(_lock);
        close(_lock);
        _lock = -1;
        if (code != EWOULDBLOCK)
            RefuseFor(folder, code);
        Refuse(Args("Another Corvane{0} is already running on the data folder {1}. Close it first, or start this one "
                    "with --data-dir and a folder of its own.",
                    holder.empty() ? "" : Args(" (process {0})", holder), folder));
    }
    const std::string self = Args("{0}\n", getpid());
    if (ftruncate(_lock, 0) != 0 || pwrite(_lock, self.data(), self.size(), 0) != static_cast<ssize_t>(self.size())) {
        const int code = errno;
        close(_lock);
        _lock = -1;
        RefuseFor(folder, code);
    }
    try {
        CheckRoom(folder);
    } catch (...) {
        // The destructor does not run for an object whose constructor throws, so the lock is let
        // go here.
        close(_lock);
        _lock = -1;
        throw;
    }
}

DataFolderClaim::~DataFolderClaim() {
    // Closing drops the lock. The file stays, and the next holder replaces the number in it.
    if (_lock >= 0)
        close(_lock);
}

} // namespace corvane

#pragma once

#include "base/error.h"

#include <filesystem>

namespace corvane {

// Why the client cannot start on its data folder, in words for the player.
class DataFolderError : public FileError {
public:
    using FileError::FileError;
};

// Holds a client's data folder for as long as it lives, so that two clients never write over each other's files.
// Making one makes the folder, and throws DataFolderError, having logged it, if another client holds the folder, if it
// cannot be written to, or if its disk has no room left. Nothing in the folder is changed but its lock file.
class DataFolderClaim {
public:
    // What must be free for the client to save its files and its downloads' first pieces.
    static constexpr size_t RoomNeeded = 256 * 1024;

    explicit DataFolderClaim(const std::filesystem::path& folder);
    DataFolderClaim(const DataFolderClaim&) = delete;
    DataFolderClaim& operator=(const DataFolderClaim&) = delete;
    ~DataFolderClaim();

    static std::filesystem::path LockFile(const std::filesystem::path& folder) { return folder / ".lock"; }

private:
    int _lock = -1;
};

} // namespace corvane

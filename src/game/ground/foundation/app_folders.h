#pragma once

#include <filesystem>
#include <optional>

namespace corvane {

// Where the client finds and keeps its files.
struct AppFolders {
    std::filesystem::path Package; // The compiled content, beside the program's folder. Only read.
    std::filesystem::path Data;    // Settings, the account, downloaded packs and caches.

    // The data goes to the XDG data folder unless another was asked for. Makes nothing.
    static AppFolders Choose(const std::optional<std::filesystem::path>& dataDir);
};

} // namespace corvane

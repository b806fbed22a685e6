#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <variant>

namespace corvane {

// Where the client finds and keeps its files.
struct AppFolders {
    std::filesystem::path Package; // The compiled content, beside the program's folder. Only read.
    std::filesystem::path Data;    // Settings, the account, downloaded packs and caches.

    // The data goes to the XDG data folder unless another was asked for. Makes nothing.
    static AppFolders Choose(const std::optional<std::filesystem::path>& dataDir);
};

// What the command line asks for.
struct LaunchOptions {
    std::string Server; // Empty leaves it to the game's configs.
    std::optional<std::filesystem::path> DataDir;
    bool Headless = false;
    std::optional<int64_t> Frames;
    std::map<std::string, std::string> Settings; // Launch settings in place of the package's.

    // Gives the code to exit with instead if there is nothing to run: after --help, --version, or a mistake.
    static std::variant<LaunchOptions, int> Parse(int argc, const char* const* argv);
};

} // namespace corvane

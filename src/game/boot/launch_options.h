#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <variant>

namespace corvane {

// Where the client finds and keeps its files.
struct AppFolders {
    std::filesystem::path Package; // The compiled content, beside the program's folder. Only read.
    std::filesystem::path Data;    // What must last: preferences, the account, downloaded packs.
    std::filesystem::path Cache;   // What can be made or fetched again.

    // The XDG folders, or else both under the one that was asked for. Makes nothing.
    static AppFolders Choose(const std::optional<std::filesystem::path>& dataDir);
};

// What the command line asks for.
struct LaunchOptions {
    std::string Server; // Empty leaves it to the game's configs.
    std::optional<std::filesystem::path> DataDir;
    bool Headless = false;
    std::optional<int64_t> Frames;

    // Gives the code to exit with instead if there is nothing to run: after --help, --version, or a mistake.
    static std::variant<LaunchOptions, int> Parse(int argc, const char* const* argv);
};

} // namespace corvane

#pragma once

#include "game/ground/foundation/app_folders.h"

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <variant>

namespace corvane {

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

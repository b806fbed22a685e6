/*
 * Works out the package folder from where the running program lies, and the data folder from the
 * caller's choice, XDG_DATA_HOME or HOME, in that order.
 */
#include "game/ground/foundation/app_folders.h"

#include "base/error.h"

namespace corvane {
namespace {

// A relative path in one of these variables is to be ignored.
std::filesystem::path XdgFolder(const char* variable, const char* underHome) {
    if (const char* value = std::getenv(variable); value && std::filesystem::path(value).is_absolute())
        return std::filesystem::path(value) / "corvane";
    const char* home = std::getenv("HOME");
    // An empty HOME counts as unset, since joining onto it would give a path relative to the
    // working folder.
    if (!home || !*home)
        throw StateError("HOME is not set. Name a folder for the game's files with --data-dir.");
    return std::filesystem::path(home) / underHome / "corvane";
}

} // namespace

AppFolders AppFolders::Choose(const std::optional<std::filesystem::path>& dataDir) {
    // A program at /opt/game/bin/client gets /opt/game/content.
    const auto package = std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path() / "content";
    if (dataDir)
        return {package, std::filesystem::absolute(*dataDir)};
    return {package, XdgFolder("XDG_DATA_HOME", ".local/share")};
}

} // namespace corvane

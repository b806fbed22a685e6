#include "game/boot/launch_options.h"

#include "base/error.h"

#include <CLI/CLI.hpp>

#include <iostream>

namespace corvane {

namespace {

constexpr int UsageExitCode = 2;

// A relative path in one of these variables is to be ignored.
std::filesystem::path XdgFolder(const char* variable, const char* underHome) {
    if (const char* value = std::getenv(variable); value && std::filesystem::path(value).is_absolute())
        return std::filesystem::path(value) / "corvane";
    const char* home = std::getenv("HOME");
    if (!home || !*home)
        throw StateError("HOME is not set. Name a folder for the game's files with --data-dir.");
    return std::filesystem::path(home) / underHome / "corvane";
}

std::map<std::string, std::string> ParseSettings(const std::vector<std::string>& settings) {
    std::map<std::string, std::string> values;
    for (const std::string& setting : settings) {
        const size_t equals = setting.find('=');
        if (equals == setting.npos)
            throw CLI::ValidationError("--set", "'" + setting + "' is not NAME=VALUE");
        values[setting.substr(0, equals)] = setting.substr(equals + 1);
    }
    return values;
}

} // namespace

AppFolders AppFolders::Choose(const std::optional<std::filesystem::path>& dataDir) {
    const auto package = std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path() / "content";
    if (dataDir)
        return {package, std::filesystem::absolute(*dataDir)};
    return {package, XdgFolder("XDG_DATA_HOME", ".local/share")};
}

std::variant<LaunchOptions, int> LaunchOptions::Parse(int argc, const char* const* argv) {
    LaunchOptions options;
    CLI::App app("Corvane, a space shooter.", "corvane");
    app.set_version_flag("--version", "corvane " CORVANE_VERSION);
    app.add_option("--server", options.Server, "The login service to use")->type_name("URL");
    app.add_option("--data-dir", options.DataDir, "Keep all files here, not in the XDG folders")->type_name("DIR");
    app.add_flag("--headless", options.Headless, "Run with no window and no sound");
    app.add_option("--frames", options.Frames, "Quit after this many frames")
        ->type_name("N")
        ->check(CLI::Range(int64_t{1}, INT64_MAX).description(""));
    app.add_option_function<std::vector<std::string>>(
           "--set", [&](const auto& settings) { options.Settings = ParseSettings(settings); },
           "Override a launch setting")
        ->type_name("NAME=VALUE");
    try {
        app.parse(argc, argv);
    } catch (const CLI::Success& request) {
        return app.exit(request);
    } catch (const CLI::ParseError& mistake) {
        std::cerr << mistake.what() << "\n\n" << app.help();
        return UsageExitCode;
    }
    return options;
}

} // namespace corvane

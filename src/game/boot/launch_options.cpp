/*
 * Turns the command line into LaunchOptions or an exit code with CLI11. The options are bound to
 * the fields of a local struct, which parsing fills in; help, version and mistakes all come out of
 * it as exceptions.
 */
#include "game/boot/launch_options.h"

#include <CLI/CLI.hpp>

#include <iostream>

namespace corvane {

namespace {

constexpr int UsageExitCode = 2;

std::map<std::string, std::string> ParseSettings(const std::vector<std::string>& settings) {
    std::map<std::string, std::string> values;
    for (const std::string& setting : settings) {
        // Only the first equals sign splits: "A=b=c" gives A the value "b=c", and "A=" gives it an
        // empty one. For a repeated name the last value stays.
        const size_t equals = setting.find('=');
        if (equals == setting.npos)
            throw CLI::ValidationError("--set", "'" + setting + "' is not NAME=VALUE");
        values[setting.substr(0, equals)] = setting.substr(equals + 1);
    }
    return values;
}

} // namespace

std::variant<LaunchOptions, int> LaunchOptions::Parse(int argc, const char* const* argv) {
    LaunchOptions options;
    CLI::App app("Corvane, a space shooter.", "corvane");
    app.set_version_flag("--version", "corvane " CORVANE_VERSION);
    app.add_option("--server", options.Server, "The login service to use")->type_name("URL");
    app.add_option("--data-dir", options.DataDir, "Keep all files here, not in the XDG folders")->type_name("DIR");
    app.add_flag("--headless", options.Headless, "Run with no window and no sound");
    // Zero and negative counts are refused as mistakes. The empty description keeps the range's
    // own text out of the help.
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
        // Success derives from ParseError, so its handler has to stand first. Here exit prints the
        // requested text and returns 0.
        return app.exit(request);
    } catch (const CLI::ParseError& mistake) {
        std::cerr << mistake.what() << "\n\n" << app.help();
        return UsageExitCode;
    }
    return options;
}

} // namespace corvane

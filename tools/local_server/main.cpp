/*
 * Runs the local server as a command line program. main fills one ServerOptions from the defaults
 * and the arguments, lets ChooseFolders settle the folders that were left out, and then stays in
 * ServeUntilStopped until a signal comes. Failures travel up as exceptions, and main alone turns
 * them into exit codes.
 */
#include "game/ground/foundation/app_folders.h"
#include "local_server/local_server.h"

#include <CLI/CLI.hpp>

#include <csignal>
#include <iostream>

namespace corvane {
namespace {

constexpr uint16_t DefaultPort = 8460;
// Differs from EXIT_FAILURE, so that a script can tell a mistyped command from a server that could
// not run.
constexpr int UsageExitCode = 2;

// The options are bound by reference: parsing writes straight into them, so they have to outlive
// the app's parse.
void DeclareOptions(CLI::App& app, ServerOptions& options) {
    app.add_option("--port", options.Port, "Of the login service; 0 picks a free one")->capture_default_str();
    app.add_option("--relay-port", options.RelayPort, "Of the co-op relay, over UDP; 0 picks a free one")
        ->capture_default_str();
    app.add_option("--data-dir", options.DataDir, "Keep the accounts here, not in the XDG folder")->type_name("DIR");
    app.add_option("--package", options.Package, "The compiled content")->check(CLI::ExistingDirectory);
    app.add_option("--packs", options.Packs, "What to serve under /packs/")->check(CLI::ExistingDirectory);
    app.add_option("--rival-raids", options.RivalsRaidAfterHours,
                   "Have the rivals raid a player who signs in this many hours after the last raid on it; 0, never")
        ->check(CLI::Range(0, 24 * 365))
        ->capture_default_str();
    app.add_flag("--cheats", options.AllowsCheats, "Take cheat requests, for tests");
    app.add_option("--keep-messages", options.KeepsMessagesIn,
                   "Write the first message of each kind here in every form, as seeds for the message fuzzers")
        ->type_name("DIR");
}

void ChooseFolders(ServerOptions& options) {
    if (options.DataDir.empty())
        options.DataDir = AppFolders::Choose(std::nullopt).Data / "server";
    // Looked up from the data folder, so this has to come after DataDir has its final value.
    if (options.Package.empty())
        options.Package = AppFolders::Choose(options.DataDir).Package;
}

void ServeUntilStopped(const ServerOptions& options) {
    // Blocked before the server's thread exists, so that only this one takes them.
    sigset_t stop;
    sigemptyset(&stop);
    sigaddset(&stop, SIGINT);
    sigaddset(&stop, SIGTERM);
    // A new thread inherits this mask. A signal that comes while the server is still starting
    // stays pending, and sigwait takes it at once.
    pthread_sigmask(SIG_BLOCK, &stop, nullptr);

    const LocalServer server(options);
    // The flush lets a program that reads this through a pipe learn the address while the server
    // runs.
    std::cout << "listening on " << server.Url() << std::endl;
    int received = 0;
    // Returning destroys the server, which drops its connections before the process ends.
    sigwait(&stop, &received);
}

} // namespace
} // namespace corvane

int main(int argc, char** argv) {
    corvane::ServerOptions options{.Port = corvane::DefaultPort};
    CLI::App app("Stands in for everything that Corvane talks to, on the loopback address.", "corvane-server");
    corvane::DeclareOptions(app, options);
    try {
        app.parse(argc, argv);
        corvane::ChooseFolders(options);
        corvane::ServeUntilStopped(options);
        return EXIT_SUCCESS;
    } catch (const CLI::ParseError& mistake) {
        // CLI11 reports a request for help as a ParseError too. For that exit returns 0, which
        // counts as success; whatever else it returns becomes 2.
        return app.exit(mistake) == 0 ? EXIT_SUCCESS : corvane::UsageExitCode;
    } catch (const std::exception& failure) {
        std::cerr << "corvane-server cannot run: " << failure.what() << '\n';
        return EXIT_FAILURE;
    }
}

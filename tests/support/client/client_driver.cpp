#include "support/client/client_driver.h"

#include "game/app/runner.h"
#include "game/content/strings/string_manager.h"
#include "support/client/other_threads.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

// What every start and restart passes that is still to come. Any other NotBuilt fails the test.
constexpr std::string_view NotBuiltAtBoot[] = {
    "aborting the battle at a restart",
    "asking the services whether notifications are allowed",
    "closing all windows at restart and quit",
    "following the player's local-time offsets",
    "keeping preloaded instances out of the loop",
    "logging out of the services SDK, and handing back the sleep timeout",
    "releasing the logging system",
    "releasing the screen-sleep locks",
    "starting the services SDK",
    "stepping the bullet pool and the hit pool",
    "stepping the visibility checker",
    "the bank provider",
    "the device's year class in the log",
    "the intro video and the start of crash reporting",
    "the logging manager",
    "the social network's app event at start-up",
    "the time manager's ping",
    "the user-id manager and its line in the log",
    "the way from the boot scene to the lobby",
};

} // namespace

const DateTime ClientDriver::Epoch(2030, 3, 6, 12, 0, 0, DateTimeKind::Utc);

ClientDriver::ClientDriver(uint64_t seed) : ClientDriver(std::filesystem::path(), seed) {}

ClientDriver::ClientDriver(const std::filesystem::path& dataRoot, uint64_t seed) : Driver(seed) {
    Options.Package = BuildFolder() / "content";
    Options.DataRoot = dataRoot.empty() ? _folder / "client" : dataRoot;
    ServerSetup.Package = Options.Package;
    ServerSetup.DataDir = Options.DataRoot / "server";
    Options.Settings["Device.Language"] = "English";
    for (const std::string_view missing : NotBuiltAtBoot)
        AllowLog(std::string(missing));
    StringManager::OnMissingKey = [](std::string_view key) { ADD_FAILURE() << "There is no string " << key; };
}

LocalServer& ClientDriver::Server() {
    if (!_server)
        _server.emplace(ServerSetup);
    return *_server;
}

void ClientDriver::Launch() {
    if (!Options.Settings.contains("Server.Url"))
        Options.Settings["Server.Url"] = Server().Url();
    _game.emplace(Options);
}

void ClientDriver::Boot() {
    Launch();
    WaitUntil(&Runner::Initialized);
}

void ClientDriver::WaitForRestart() {
    WaitUntil([] { return !Runner::Initialized(); });
    WaitUntil(&Runner::Initialized);
}

void ClientDriver::StayInBackground(TimeSpan span) {
    GetWorld().SetPaused(true);
    Clock.Advance(span);
    GetWorld().SetPaused(false);
}

void ClientDriver::Step(int frames) {
    for (int frame = 0; frame < frames; ++frame) {
        if (WaitsForThreads)
            WaitForOtherThreads();
        Clock.Advance(TimeSpan(static_cast<int64_t>(FrameTime * TimeSpan::TicksPerSecond)));
        Driver::Step();
    }
}

} // namespace corvane

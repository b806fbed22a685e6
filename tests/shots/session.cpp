/*
 * Pictures the client before it gets into the game: the server error window with the game port
 * closed, in two languages, and the first launch's screen in two sizes.
 */
#include "game/ground/app/runner.h"
#include "shots/shot.h"
#include "support/client/client_driver.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

TEST(Shots, Reconnect) {
    for (const std::string language : {"English", "Russian"}) {
        ClientDriver client;
        client.Options.Settings["Device.Language"] = language;
        // Closed before the launch, so that the client already starts without a game port.
        client.Server().SetGamePortOpen(false);
        client.Launch();
        client.WaitUntil([&] { return client.Lines.Has("[ServerErrorWindow]"); });
        client.Run(2);
        Shot("reconnect-" + language);
    }
}

// The choice of a first launch, over the loading screen.
TEST(Shots, FirstLaunch) {
    ClientDriver client;
    // Leaves the button to the test, which taps it after the pictures.
    client.PressesPlay = false;
    client.Launch();
    client.WaitUntil([&] { return client.Lines.Has("[MainMenuScreenWindow] Shown"); });
    client.Run(1);
    Shot("first-launch-large", {1080, 1920});
    Shot("first-launch");
    client.Tap("PLAY");
    client.WaitUntil([] { return Runner::Initialized(); });
}

} // namespace
} // namespace corvane

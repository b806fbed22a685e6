#pragma once

#include "support/client/client_driver.h"

#include <stdexcept>

namespace corvane {

// The game has quit, by a way out that a player tapped or by itself.
struct Quit : std::runtime_error {
    Quit(const std::string& what, bool offered) : std::runtime_error(what), Offered(offered) {}

    // The frame in which it quit began with a way out on the screen: the window that a failure to reach the server
    // or to download shows, whose "Exit" ends the game. Noted only while the device watches for it.
    bool Offered;
};

// The client on its device, whose loop ends with the game: a world that has quit runs no more frames, and a step
// asked of it says so, rather than playing on in a game whose managers have gone.
class Device final : public ClientDriver {
public:
    using ClientDriver::ClientDriver;

    // Each frame notes whether it began with a way out on the screen, which costs a search of the scene.
    bool WatchesWaysOut = false;

    void Step(int frames = 1) override;

private:
    bool _wayOutShown = false;
};

} // namespace corvane

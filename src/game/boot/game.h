#pragma once

#include "game/boot/screens_plug.h"
#include "game/ground/foundation/data_folder.h"
#include "game/ground/foundation/device/device.h"

#include <map>

namespace corvane {

// The game inside a world: making one plugs in the device, the stand-ins for outside services and the screens, and
// loads the boot scene, and from then on stepping the world plays. It must go before its world does.
class Game {
public:
    struct Options {
        std::filesystem::path Package;               // The compiled content.
        std::filesystem::path DataRoot;              // Everything that the client writes lies below this.
        std::map<std::string, std::string> Settings; // They win over the package's launch settings.
        DeviceInfo::GraphicsInfo Graphics;
        // False where no display will ever draw the game, not even for a picture: the textures then keep only their
        // size.
        bool WillDraw = true;
    };

    // Throws if the package is missing or damaged, and DataFolderError if the data root cannot be used.
    explicit Game(const Options& options);
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;
    ~Game();

private:
    // First, so that nothing is read or written before the folder is known to be this client's alone.
    DataFolderClaim _dataFolder;
    // Before anything that may open a window, and until the managers have shut down.
    ScreensPlug _screens;
};

} // namespace corvane

#include "support/client/device.h"

#include "game/ground/app/runner.h"
#include "game/presentation/screens/system/server_error_window.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

// A quit is told apart by what the screen offered as it came: the "Exit" of a window that a failure shows, which a
// player taps, or nothing, when the game quit by itself.
TEST(DeviceQuit, SaysWhetherTheScreenOfferedAWayOut) {
    for (const bool offered : {true, false}) {
        SCOPED_TRACE(offered ? "by the window's Exit" : "by itself");
        Device device;
        device.Boot();
        device.WatchesWaysOut = true;
        if (offered) {
            ServerErrorWindow::Show("Lost", "Reconnect", "Exit", nullptr, {Owner::None(), [](bool ok) {
                                                                               if (!ok)
                                                                                   Runner::Exit();
                                                                           }});
            device.Run(0.5f);
        }
        try {
            if (offered)
                device.Tap("Exit");
            else
                Runner::Exit();
            device.Run(1);
            ADD_FAILURE() << "a step of a game that has quit went on";
        } catch (const Quit& quit) {
            EXPECT_EQ(quit.Offered, offered);
        }
    }
}

} // namespace
} // namespace corvane

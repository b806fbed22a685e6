#include "game/boot/screens_plug.h"

#include "base/error.h"
#include "game/ground/connection/session/server_status.h"
#include "game/ground/windows/i_system_windows.h"
#include "game/model/mechanics/i_lobby_places.h"
#include "game/presentation/screens/lobby/lobby_places.h"
#include "game/presentation/screens/system/system_windows.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

// A part of the client built without the game and without a plug: a window that the code beneath the screens opens is
// never silently left out.
TEST(ScreensPlug, WithoutOneAWindowOpenedFromBelowTheScreensThrows) {
    ASSERT_FALSE(ISystemWindows::Current);
    const Ptr<ServerStatusUI> status = Make<ServerStatusUI>();
    EXPECT_THROW(status->CheckInitStatus(ServerStatus{.State = ServerState::Stopped}, {}), NullError);
}

// A test's plug may hold a game, which has one of its own.
TEST(ScreensPlug, PlugsTheScreensInForItsLifeAndBringsBackWhatWasThereBefore) {
    {
        const ScreensPlug outer;
        const Ptr<ISystemWindows> first = ISystemWindows::Current;
        EXPECT_TRUE(first.Is<SystemWindows>());
        {
            const ScreensPlug inner;
            EXPECT_TRUE(ISystemWindows::Current.Is<SystemWindows>());
            EXPECT_NE(ISystemWindows::Current, first);
        }
        EXPECT_EQ(ISystemWindows::Current, first);
    }
    EXPECT_FALSE(ISystemWindows::Current);
}

// The lobby's places go with the system windows: a test's plug puts them in as the game's does, and a game that has
// ended leaves none behind.
TEST(ScreensPlug, PlugsTheLobbyPlacesInForItsLifeToo) {
    ASSERT_FALSE(ILobbyPlaces::Current);
    {
        const ScreensPlug outer;
        const Ptr<ILobbyPlaces> first = ILobbyPlaces::Current;
        EXPECT_TRUE(first.Is<LobbyPlaces>());
        {
            const ScreensPlug inner;
            EXPECT_NE(ILobbyPlaces::Current, first);
        }
        EXPECT_EQ(ILobbyPlaces::Current, first);
    }
    EXPECT_FALSE(ILobbyPlaces::Current);
}

} // namespace
} // namespace corvane

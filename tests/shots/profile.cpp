/*
 * Tours the profile in a single session, taking a picture of each view. The profile itself is
 * awaited as the current screen, the two choice popups as components in the world. Each popup is
 * closed before the next tap, because that tap is meant for the profile beneath it.
 */
#include "engine/scene/world.h"
#include "game/ground/app/app_controller.h"
#include "game/ground/windows/window_manager.h"
#include "game/presentation/screens/profile/profile_popups.h"
#include "game/presentation/screens/profile/profile_screen.h"
#include "shots/shot.h"
#include "shots/shot_steps.h"
#include "support/client/client_driver.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

// The profile from the lobby's side button: the pilot tab, the avatar and flag choices, and the records tab.
TEST(Shots, Profile) {
    ClientDriver client;
    client.Boot();
    client.Run(2);
    CloseOpenWindows(client);
    client.Tap("Safe/Middle/Side/Profile");
    client.WaitUntil([] { return AppController::Window()->CurrentScreen().Is<Profile>(); });
    client.Run(1);
    Shot("profile");
    client.Tap("Portrait/Avatar/Change");
    client.WaitUntil([] { return !World::Current().FindComponents<ProfileChangeAvatar>().empty(); });
    client.Run(1);
    Shot("profile-avatars");
    CloseOpenWindows(client);
    client.Tap("Portrait/Flag/Change");
    client.WaitUntil([] { return !World::Current().FindComponents<ProfileChangeFlag>().empty(); });
    client.Run(1);
    Shot("profile-flags");
    CloseOpenWindows(client);
    client.Tap("Safe/Tabs/Statistic");
    // A tab changes the content within the same screen, so there is no new screen or popup to wait
    // for and a fixed run has to do. The power tab below works the same way.
    client.Run(1);
    Shot("profile-records");
    client.Tap("Safe/Tabs/Power");
    client.Run(1);
    Shot("profile-power");
}

} // namespace
} // namespace corvane

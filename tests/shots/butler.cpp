/*
 * Walks one account through the butler's screens in a single session: hiring, the working screen,
 * capacity, collecting, the archive and fuel. Each step builds on the state left by the one
 * before, so nothing can be collected until the hire is done and the clock has moved on. Between
 * steps the open windows are closed, so that each picture shows just its own popup over the
 * screen.
 */
#include "engine/scene/world.h"
#include "game/ground/app/app_controller.h"
#include "game/ground/app/container/app_container_holder.h"
#include "game/ground/app/container/container.h"
#include "game/ground/windows/window_manager.h"
#include "game/presentation/kit/rewards/common_rewards_popup.h"
#include "game/presentation/screens/butler/butler_popups.h"
#include "game/presentation/screens/butler/butler_screen.h"
#include "shots/shot.h"
#include "shots/shot_steps.h"
#include "support/client/client_driver.h"
#include "support/client/currencies.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

// Runs first and closes afterwards, so windows that take up to two seconds to appear are caught
// too.
void CloseWindows(ClientDriver& client) {
    client.Run(2);
    CloseOpenWindows(client);
}

// Finds the first component of the type that is active in the hierarchy. Inactive instances are
// passed over, so a popup that is kept but hidden does not count as open; null means that none is
// shown.
template <class T>
Ref<T> Shown() {
    for (const Ref<T>& found : World::Current().FindComponents<T>())
        if (found->Node().IsActiveInHierarchy())
            return found;
    return nullptr;
}

// Null when another screen is on top, which the waiting code tests before it reads further.
Ref<ButlerScreen> Screen() {
    return AppController::Window()->CurrentScreen().As<ButlerScreen>();
}

// A new account hires the butler from his building, lets him work a few hours and collects.
TEST(Shots, Butler) {
    ClientDriver client;
    client.ServerSetup.AllowsCheats = true;
    client.Boot();
    CloseWindows(client);
    // A second round catches windows that open only after the first ones have closed.
    CloseWindows(client);
    Shot("butler-building");

    client.Tap("Carrier/Butler/Button");
    client.WaitUntil([] { return Shown<ButlerPopup>() != nullptr; });
    client.Run(1.5f);
    Shot("butler-hire");

    client.Tap(Shown<ButlerPopup>()->Node().Find("Frame/Body/Start/Hire"));
    client.WaitUntil([] { return Screen() && Screen()->MessageVisible(); });
    client.Run(1.5f);
    Shot("butler-screen");

    // Moves the clock by 3 hours and 12 minutes at once; the run that follows gives the screen
    // time to take up the new time.
    client.Clock.Advance(TimeSpan::FromHours(3.2));
    client.Run(2);
    Shot("butler-gathered");

    Screen()->ActionOpenCapacity();
    client.WaitUntil([] { return Shown<ButlerCapacityPopup>() != nullptr; });
    client.Run(1);
    Shot("butler-capacity");
    CloseWindows(client);

    Screen()->ActionCollect();
    client.WaitUntil([] { return Shown<CommonRewardsPopup>() != nullptr; });
    // Kept short to catch the rewards while they are still coming in; the later picture shows them
    // settled.
    client.Run(0.6f);
    Shot("butler-collect");
    client.Run(3);
    Shot("butler-collected");
    CloseWindows(client);

    Screen()->ActionArchive();
    client.WaitUntil([] { return Shown<ButlerArchivePopup>() != nullptr; });
    client.Run(1);
    Shot("butler-archive");
    CloseWindows(client);

    Screen()->ActionRefuel();
    // Fuel uses the same popup type as hiring, so this wait counts on the first one no longer
    // being active.
    client.WaitUntil([] { return Shown<ButlerPopup>() != nullptr; });
    client.Run(1.5f);
    Shot("butler-fuel");
}

} // namespace
} // namespace corvane

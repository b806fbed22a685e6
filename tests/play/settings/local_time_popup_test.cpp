/*
 * Checks how an offset is written by direct calls, then taps a booted client through the settings
 * screens to the time popup and reads its sync button and description. Each tap needs the screen
 * opened by the one before, so the walk waits for that screen before going on.
 */
#include "game/presentation/screens/settings/local_time_popup.h"

#include "engine/canvas/graphics/label.h"
#include "engine/scene/world.h"
#include "game/ground/app/app_controller.h"
#include "game/ground/windows/window_manager.h"
#include "game/presentation/kit/widgets/buttons/button_controller.h"
#include "game/presentation/screens/settings/settings_common.h"
#include "game/presentation/screens/settings/settings_main.h"
#include "support/client/client_driver.h"
#include "support/client/screen_ways.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

TEST(LocalTimeOffsetText, ShowsHoursAndTheMinutesBeyondThem) {
    EXPECT_EQ(LocalTimeSettingsPopup::FormatSpan(TimeSpan()), "GMT+0");
    // The digits after the dot are minutes, not a fraction of an hour: 330 = 5 * 60 + 30 gives
    // 5.30, not 5.5.
    EXPECT_EQ(LocalTimeSettingsPopup::FormatSpan(TimeSpan::FromMinutes(330)), "GMT+5.30");
    // The sign is written once, before the hours: -210 minutes is -(3 * 60 + 30), so the minutes
    // carry no minus.
    EXPECT_EQ(LocalTimeSettingsPopup::FormatSpan(TimeSpan::FromMinutes(-210)), "GMT-3.30");
    EXPECT_EQ(LocalTimeSettingsPopup::FormatSpan(TimeSpan::FromHours(-8)), "GMT-8");
}

// On a device whose zone the server already has, sync stays off with the match warning.
TEST(LocalTimePopup, WithEqualOffsetsSyncStaysOffWithTheMatchWarning) {
    ClientDriver client;
    client.Boot();
    client.Run(1);
    CloseOpenWindows(client);
    client.Tap("Safe/Header/Settings");
    client.WaitUntil([] { return AppController::Window()->CurrentScreen().Is<SettingsMain>(); });
    client.Run(0.5f);
    client.Tap("Safe/List/Viewport/Content/General");
    client.WaitUntil([] { return AppController::Window()->CurrentScreen().Is<SettingsCommon>(); });
    client.Run(0.5f);
    client.Tap("Safe/List/Viewport/Content/LocalTime");
    client.WaitUntil([] { return !World::Current().FindComponents<LocalTimeSettingsPopup>().empty(); });
    client.Run(0.5f);
    const Ref<ButtonController> sync = client.Get<ButtonController>("Choices/Sync");
    EXPECT_FALSE(sync->ClickEnabled);
    EXPECT_EQ(sync->WarningDisabledText, "local_time_match");
    // Looks for the offset alone, so the words around it may change without failing the test.
    EXPECT_NE(client.Get<Label>("Description")->Text().find("GMT+0"), std::string::npos);
    EXPECT_FALSE(client.Find("NextSync")->IsActiveInHierarchy());
}

} // namespace
} // namespace corvane

#include "engine/canvas/graphics/label.h"
#include "game/app/app_controller.h"
#include "game/app/runner.h"
#include "game/ui/framework/window_manager.h"
#include "game/ui/windows/load_window.h"
#include "game/ui/windows/warning_window.h"
#include "support/client/client_driver.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

bool IsUp(const WindowBase& window) {
    return window.Node().IsActiveInHierarchy() &&
           (window.State() == WindowState::Open || window.State() == WindowState::Opening);
}

class SystemWindows : public testing::Test {
protected:
    void SetUp() override { client.Boot(); }

    static std::vector<Ref<WarningWindow>> Toasts() { return World::Current().FindComponents<WarningWindow>(); }
    static int Shown(const std::vector<Ref<WarningWindow>>& toasts) {
        return static_cast<int>(std::ranges::count_if(toasts, [](auto& toast) { return IsUp(*toast); }));
    }

    ClientDriver client;
};

TEST_F(SystemWindows, TheSameWarningTwiceIsOneToastThatClosesThreeSecondsAfterItOpened) {
    WarningWindow::Show("Not enough coins", false);
    client.Run(1);
    WarningWindow::Show("Not enough coins", false);
    client.Run(0.2f);
    ASSERT_EQ(Shown(Toasts()), 1);
    EXPECT_EQ(Toasts().at(0)->WarningText->Text(), "Not enough coins");

    client.Run(1.6f);
    EXPECT_EQ(Shown(Toasts()), 1);
    client.Run(0.6f);
    EXPECT_EQ(Shown(Toasts()), 0);
}

// The label localises once more: a key shows its text.
TEST_F(SystemWindows, AnotherWarningTakesThePlaceOfTheOneShownAndGetsItsFullTime) {
    WarningWindow::Show("Not enough coins", false);
    client.Run(2);
    WarningWindow::Show("common_ok", false);
    client.Run(0.3f);
    ASSERT_EQ(Shown(Toasts()), 1);
    EXPECT_EQ(Toasts().at(0)->WarningText->Text(), "OK");
    client.Run(2.5f);
    EXPECT_EQ(Shown(Toasts()), 1);
    client.Run(0.7f);
    EXPECT_EQ(Shown(Toasts()), 0);
}

// Two queued toasts: the second opens once the first has gone, and each closes by its own timer.
TEST_F(SystemWindows, QueuedWarningsEachCloseByTheirOwnTimer) {
    WarningWindow::Show("First", true);
    WarningWindow::Show("Second", true);
    client.Run(0.3f);
    client.Run(8);
    EXPECT_EQ(Shown(Toasts()), 0);
    WarningWindow::Show("First", false);
    client.Run(0.3f);
    EXPECT_EQ(Shown(Toasts()), 1);
}

int WaitWindows() {
    const auto open = World::Current().FindComponents<LoadWindow>();
    return static_cast<int>(std::ranges::count_if(open, [](auto& window) { return IsUp(*window); }));
}

TEST_F(SystemWindows, AWaitWindowTimesOutOnceInRealTime) {
    int timeouts = 0;
    LoadWindow::Show({}, 10, {Owner::None(), [&] { ++timeouts; }});
    client.Run(9.5f);
    EXPECT_EQ(WaitWindows(), 1);
    client.Run(1);
    EXPECT_EQ(WaitWindows(), 0);
    client.Run(11);
    EXPECT_EQ(timeouts, 1);
}

// The shared window goes with HideSingle, and is forgotten however it closes.
TEST_F(SystemWindows, TheSharedWaitWindowHidesAndIsForgottenWhenItTimesOut) {
    int timeouts = 0;
    LoadWindow::ShowSingle(1, {Owner::None(), [&] { ++timeouts; }});
    client.Run(0.5f);
    EXPECT_EQ(WaitWindows(), 1);
    LoadWindow::HideSingle();
    client.Step();
    EXPECT_EQ(WaitWindows(), 0);
    client.Run(1);
    EXPECT_EQ(timeouts, 0);

    LoadWindow::ShowSingle(1, {Owner::None(), [&] { ++timeouts; }});
    client.Run(1.5f);
    EXPECT_EQ(timeouts, 1);
    EXPECT_EQ(WaitWindows(), 0);
    LoadWindow::ShowSingle(LoadWindow::MaxTimeToLive, {});
    client.Step();
    EXPECT_EQ(WaitWindows(), 1);
    LoadWindow::HideSingle();
    client.Step();
    EXPECT_EQ(WaitWindows(), 0);
}

} // namespace
} // namespace corvane

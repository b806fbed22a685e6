/*
 * Drives the loading screen's manager directly, on a client that has already booted, with sources
 * of fixed progress and message. The fixture turns what the window shows into a short text and
 * counts the hide events, so that a test reads as a run of Show, Hide and expected text. The
 * manager lets the newest source through and keeps the others beneath it; the hide event comes
 * when the last has gone.
 */
#include "engine/canvas/graphics/label.h"
#include "engine/scene/scene_object.h"
#include "game/ground/app/app_controller.h"
#include "game/ground/connection/session/i_server_manager.h"
#include "game/ground/foundation/i_loading_progress.h"
#include "game/presentation/scenes/loadscreen_manager.h"
#include "game/presentation/screens/system/loadscreen_window.h"
#include "local_server/core/account.h"
#include "local_server/core/turn.h"
#include "support/client/client_driver.h"

#include <gtest/gtest.h>

#include <set>

namespace corvane {
namespace {

struct Source final : Object, ILoadingProgress {
    Source(float progress, std::string message) : Share(progress), Words(std::move(message)) {}
    float Progress() const override { return Share; }
    std::string Message() const override { return Words; }
    float Share;
    std::string Words;
};

class Loadscreen : public testing::Test {
protected:
    Loadscreen() {
        client.Boot();
        loading = AppController::Loading().As<LoadscreenManager>();
        // Added after Boot, so the hide that ended the boot is not counted and hides starts from
        // 0.
        loading->HideScreenEvent.Add(&owner, [this] { ++hides; });
    }

    // What the window shows after a frame.
    std::string Shown() {
        client.Step();
        if (!loading->Active())
            return "none";
        return Args("{0} {1}", loading->Window()->ShownText(), loading->Window()->ShownProgress());
    }

    ClientDriver client;
    Ref<LoadscreenManager> loading;
    Object owner;
    int hides = 0;
    // Both shares are exact in binary, so their text is plainly 0.25 and 0.75.
    Ptr<Source> first = Make<Source>(0.25f, "first");
    Ptr<Source> second = Make<Source>(0.75f, "second");
};

TEST_F(Loadscreen, TheNewestSourceIsShownAndTheOthersWaitBeneathIt) {
    loading->Show(first);
    EXPECT_EQ(loading->Window()->Node().Name(), "SampleLoadscreen");
    EXPECT_EQ(Shown(), "first 0.25");
    loading->Show(second);
    EXPECT_EQ(Shown(), "second 0.75");

    loading->Hide(second);
    EXPECT_EQ(Shown(), "first 0.25");
    // Taking back the newest source only uncovers the one beneath; the event waits for the last.
    EXPECT_EQ(hides, 0);
    loading->Hide(first);
    EXPECT_EQ(Shown(), "none");
    EXPECT_EQ(loading->Current(), nullptr);
    EXPECT_EQ(hides, 1);
}

TEST_F(Loadscreen, HidingAWaitingSourceLeavesTheShownOne) {
    loading->Show(first);
    loading->Show(second);
    loading->Hide(first);
    EXPECT_EQ(Shown(), "second 0.75");
    loading->Hide(second);
    EXPECT_EQ(Shown(), "none");
    EXPECT_EQ(hides, 1);
    // Hiding a source that is no longer shown does nothing, and the event does not come twice.
    loading->Hide(second);
    EXPECT_EQ(hides, 1);
}

TEST_F(Loadscreen, OneHideTakesBackASourceHoweverOftenItWasShown) {
    for (int times = 0; times < 3; ++times)
        loading->Show(first);
    // Shows are not counted: three of them and one hide leave the screen gone, with a single
    // event.
    loading->Hide(first);
    EXPECT_EQ(Shown(), "none");
    EXPECT_EQ(hides, 1);
}

TEST_F(Loadscreen, ItsLastHideLetsAListenerShowTheScreenAgain) {
    // Relies on the fixture's counter, added first, having run already: hides is 1 at the first
    // hide and 2 at the second. Without the check, each hide would bring the screen back.
    loading->HideScreenEvent.Add(&owner, [this] {
        if (hides == 1)
            loading->Show(second);
    });
    loading->Show(first);
    loading->Hide(first);
    EXPECT_EQ(Shown(), "second 0.75");
    loading->Hide(second);
    EXPECT_EQ(Shown(), "none");
    EXPECT_EQ(hides, 2);
}

// The new player is below the level of the raid tips, so only the tips that always pass come up.
TEST_F(Loadscreen, ShowsATipWhoseConditionHoldsOnceTheGameHasStarted) {
    const std::set<std::string> always = {
        "Each upgrade makes your ship tougher and its guns stronger, and a mission or two pays for the first.",
        "Drones fly at your side and add their fire to yours.",
        "Energy refills by itself while you are away.",
        "Upgrade your ship between missions to take on the harder sectors.",
        "Watch the shield bar. When it flashes, the next hit goes straight to your hull.",
    };
    std::set<std::string> seen;
    // The tip is chosen anew at each showing, so a dozen showings let more than one of the five
    // come up.
    for (int shown = 0; shown < 12; ++shown) {
        loading->Show(first);
        const Ref<Label> tip = loading->Window()->Node().Find("Tip")->GetComponent<Label>();
        ASSERT_TRUE(tip->Node().IsActiveInHierarchy());
        seen.insert(std::string(tip->Text()));
        loading->Hide(first);
        client.Step();
    }
    for (const std::string& tip : seen)
        EXPECT_TRUE(always.contains(tip)) << tip;
    EXPECT_GT(seen.size(), 1u);

    // The level is raised on the server and pushed; the half second below lets it reach the client
    // before more tips are chosen.
    client.Server().Change(AppController::Server()->Uid().Id, [](Turn& turn) {
        turn.Me().Player().Level = 5;
        turn.Me().PushPlayer();
    });
    client.Run(0.5f);
    int raids = 0;
    for (int shown = 0; shown < 12; ++shown) {
        loading->Show(first);
        raids += loading->Window()->Node().Find("Tip")->GetComponent<Label>()->Text().starts_with("Raid other");
        loading->Hide(first);
        client.Step();
    }
    EXPECT_GT(raids, 0);
}

} // namespace
} // namespace corvane

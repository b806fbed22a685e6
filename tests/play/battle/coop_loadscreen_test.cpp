#include "engine/canvas/graphics/label.h"
#include "engine/scene/scene_object.h"
#include "game/ground/app/app_controller.h"
#include "game/model/battle/controller/gameplay_match_timer.h"
#include "game/presentation/scenes/loadscreen_manager.h"
#include "game/presentation/screens/system/loadscreen_window.h"
#include "support/client/client_driver.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

// Whatever else waits, such as a scene load.
struct Plain final : Object, ILoadingProgress {
    float Progress() const override { return 0.5f; }
    std::string Message() const override { return "scene"; }
};

// The loading screen of a co-op battle's start, in the running client.
class CoopLoadscreen : public testing::Test {
protected:
    CoopLoadscreen() {
        client.Boot();
        loading = AppController::Loading().As<LoadscreenManager>();
    }

    std::string ScreenName() const { return loading->Active() ? loading->Window()->Node().Name() : "none"; }
    std::string Shown() {
        client.Step();
        return loading->Active() ? loading->Window()->ShownText() : "none";
    }
    // The title under the pair of ships, as the player reads it.
    std::string Title() const {
        const Ref<SceneObject> title = loading->Window()->Node().Find("Title");
        const Ref<Label> label = title ? title->GetComponent<Label>() : nullptr;
        return label ? label->Text() : "";
    }

    ClientDriver client;
    Ref<LoadscreenManager> loading;
    Ptr<GameplayLoadingProgress> coop = Make<GameplayLoadingProgress>();
    Ptr<Plain> scene = Make<Plain>();
    Object owner;
};

TEST_F(CoopLoadscreen, TheCoopStartHasItsOwnScreenUnderWhatLoadsMeanwhile) {
    coop->Set(0, "Connecting…");
    loading->Show(coop);
    EXPECT_EQ(ScreenName(), "CoopLoadscreen");
    EXPECT_EQ(Shown(), "Connecting…");
    EXPECT_EQ(Title(), "Flying together");

    // The battle scene loads on the same screen, and the wait's words come back after it.
    loading->Show(scene);
    EXPECT_EQ(ScreenName(), "CoopLoadscreen");
    EXPECT_EQ(Shown(), "scene");
    loading->Hide(scene);
    EXPECT_EQ(Shown(), "Connecting…");
    loading->Hide(coop);
    EXPECT_EQ(Shown(), "none");

    // The next wait is the game's own again.
    loading->Show(scene);
    EXPECT_EQ(ScreenName(), "SampleLoadscreen");
    loading->Hide(scene);
}

TEST_F(CoopLoadscreen, TheWaitForThePartnerCountsDownOnTheScreenAndGivesUpOnceAfterThirtySeconds) {
    GameplayMatchTimer timer;
    int timeouts = 0;
    loading->Show(coop);
    timer.Start(Ref<GameplayLoadingProgress>(coop.Get()), Action(&owner, [&timeouts] { ++timeouts; }));
    // Within the frame that started it, no time has passed yet.
    timer.OnFrame();
    EXPECT_EQ(coop->Message(), "Waiting for the second pilot: 30");
    client.Run(10.5f);
    EXPECT_EQ(Shown(), "Waiting for the second pilot: 19");
    EXPECT_NEAR(loading->Window()->ShownProgress(), 10.5f / 30, 0.01f);
    EXPECT_EQ(timeouts, 0);
    client.Run(20);
    EXPECT_EQ(timeouts, 1);
    EXPECT_FALSE(timer.Started());
    EXPECT_EQ(Shown(), "Waiting for the second pilot: 0");
    client.Run(5);
    EXPECT_EQ(timeouts, 1);
    loading->Hide(coop);
}

} // namespace
} // namespace corvane

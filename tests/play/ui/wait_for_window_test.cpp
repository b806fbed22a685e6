/*
 * Runs WaitForWindow against a booted client and watches when the wait ends. One test lets a
 * window open with its animation and counts the frames, the other passes a default PrefabId and
 * expects the wait to be over before a frame has passed. The fixture loads the "ui" bundle first,
 * since the window's template belongs to it, and counts the callbacks in Opened.
 */
#include "game/ground/engine_utils/animation/wait_for_window.h"

#include "game/ground/app/app_controller.h"
#include "game/ground/content/assets/i_asset_manager.h"
#include "game/ground/content/configs/asset_resolver.h"
#include "game/ground/windows/window_manager.h"
#include "play/content/sample_variant.h"
#include "support/client/client_driver.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

// A window outside any screen that grows in over 0.2 s.
const SampleVariant& TestGame() {
    // Built on the first call and then shared, so the package is put together once for both tests.
    static const SampleVariant game({{"ui/wait_test/orphan.yaml", R"(
WindowBehaviour: {OrphanWindow: true}
SampleWindowOpenAnimation: {Transform: Panel, Alpha: Panel, TweenTime: 0.2}
RectTransform: {Anchor: Stretch}
children:
  Panel:
    RectTransform: {Anchor: Center, Size: [300, 200]}
    CanvasGroup: {}
)"}});
    return game;
}

// Object is a base because the fixture passes itself as the owner in StateCallback.
class WaitForWindowTest : public testing::Test, public Object {
protected:
    WaitForWindowTest() {
        Client.Options.Package = Client.ServerSetup.Package = TestGame().Package();
        Client.Boot();
        std::optional<bool> loaded;
        AppController::Assets()->LoadBundle("ui", {Owner::None(), [&](bool success) { loaded = success; }});
        Client.WaitUntil([&] { return loaded.has_value(); });
        Client.LoadScene("Lobby");
        Client.Step();
    }

    ClientDriver Client;
    int Opened = 0;
};

TEST_F(WaitForWindowTest, TheWaitEndsWhenTheWindowIsOpen) {
    const PrefabId orphan(AssetResolver::MakeId("Assets/Bundles/ui/wait_test/orphan.template"));
    const auto wait = Make<WaitForWindow>(orphan, Make<WindowData>(), false, false,
                                          WindowData::StateCallback{this, [this](WindowBase&) { ++Opened; }});
    EXPECT_TRUE(wait->KeepWaiting());
    const int frames = Client.WaitFor(wait);
    EXPECT_GE(frames, 6); // The animation takes 0.2 s.
    EXPECT_EQ(Opened, 1);
}

TEST_F(WaitForWindowTest, ARefusedWindowEndsTheWaitAtOnce) {
    const auto wait = Make<WaitForWindow>(PrefabId(), Make<WindowData>(), false, false,
                                          WindowData::StateCallback{this, [this](WindowBase&) { ++Opened; }});
    EXPECT_FALSE(wait->KeepWaiting());
    // Gives a late callback three frames to turn up before the count is checked.
    Client.Step(3);
    EXPECT_EQ(Opened, 0);
}

} // namespace
} // namespace corvane

/*
 * Feeds touches to a booted client and checks what the input manager makes of them: touch events
 * first, then the locks that keep taps from buttons. The fixture writes the events it hears into
 * one string, so a single comparison covers their order, positions and number. The second test
 * builds its own canvas and button and counts the clicks that get through.
 */
#include "engine/canvas/canvas.h"
#include "engine/canvas/controls/button.h"
#include "engine/canvas/graphics/image.h"
#include "engine/graphics/screen.h"
#include "engine/input/input.h"
#include "game/ground/app/app_controller.h"
#include "game/ground/engine_utils/input/i_input_manager.h"
#include "support/client/client_driver.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

class InputManagerTest : public testing::Test, public Object {
protected:
    InputManagerTest() {
        // A scene without the interface's root, whose screens would lock the input while they open.
        Client.Options.Settings["Debug.Gallery"] = "true";
        Client.Boot();
        Manager = AppController::Input();
        Manager->TouchBeginEvent.Add(this, [this](Vector2 at) { Trace += Args("begin {0} ", at.ToString()); });
        Manager->TouchMoveEvent.Add(this, [this](Vector2 at, Vector2) { Trace += Args("move {0} ", at.ToString()); });
        Manager->TouchEndEvent.Add(this, [this](Vector2 at) { Trace += Args("end {0} ", at.ToString()); });
    }

    ClientDriver Client;
    Ref<IInputManager> Manager;
    std::string Trace;
};

TEST_F(InputManagerTest, APressDragAndReleaseBeginMoveAndEnd) {
    Client.PressAt({100, 100});
    Client.MoveTo({100, 140});
    Client.ReleaseAt({100, 140});
    Client.Step();
    EXPECT_EQ(Trace, "begin (100, 100) move (100, 140) end (100, 140) ");

    // A tap within one frame still begins and ends.
    Trace.clear();
    // Both calls come before the next step, so the press and the release reach the manager in the
    // same frame.
    Input::Get().FeedTouchDown(0, {50, 60});
    Input::Get().FeedTouchUp(0, {50, 60});
    Client.Step(3);
    EXPECT_EQ(Trace, "begin (50, 60) end (50, 60) ");
}

TEST_F(InputManagerTest, WhileAnyHolderLocksTheInterfaceAButtonTakesNoClick) {
    // The canvases already in the world are switched off, so nothing of theirs can lie over the
    // test's button and take the tap.
    for (const Ref<Canvas>& canvas : Client.GetWorld().FindComponents<Canvas>())
        canvas->Node().SetActive(false);
    const Ref<SceneObject> root = SceneObject::Create("Taps");
    root->AddComponent<Canvas>();
    root->AddComponent<CanvasRaycaster>();
    const Ref<SceneObject> face = SceneObject::Create("Face", root);
    face->AddComponent<RectTransform>()->SetSize({200, 100});
    face->AddComponent<Image>();
    int clicks = 0;
    face->AddComponent<Button>()->Clicked.Add(this, [&] { ++clicks; });
    Client.Step();

    // Locks go by name and do not add up: "window" is taken twice and released once, yet the
    // interface is free as soon as "shop" is released too.
    Manager->LockUIInput("shop");
    Manager->LockUIInput("window");
    Manager->LockUIInput("window");
    Client.TapAt(Hands::PointOf(face));
    Manager->UnLockUIInput("window");
    EXPECT_FALSE(Manager->CanvasUIEnabled());
    Client.TapAt(Hands::PointOf(face));
    EXPECT_EQ(clicks, 0);

    Manager->UnLockUIInput("shop");
    EXPECT_TRUE(Manager->CanvasUIEnabled());
    Client.TapAt(Hands::PointOf(face));
    EXPECT_EQ(clicks, 1);

    // This switch is separate from the named locks: releasing the last lock does not turn the
    // interface back on, so the count stays at 1.
    Manager->SetCanvasUIEnabled(false);
    Manager->LockUIInput("shop");
    Manager->UnLockUIInput("shop");
    Client.TapAt(Hands::PointOf(face));
    EXPECT_EQ(clicks, 1);
    Manager->SetCanvasUIEnabled(true);

    // Click locks are held per reason: with two taken, releasing one still leaves clicking
    // blocked.
    Manager->LockClick(ClickLock::StartGame);
    Manager->LockClick(ClickLock::CameraZoom);
    Manager->UnlockClick(ClickLock::StartGame);
    EXPECT_FALSE(Manager->CanClick());
    Manager->UnlockClick(ClickLock::CameraZoom);
    EXPECT_TRUE(Manager->CanClick());
}

} // namespace
} // namespace corvane

/*
 * Drives the window manager through a booted client and checks how screens, queued children,
 * orphans and popups open, close and give way to each other. The windows are small YAML templates
 * packed into a variant of the sample game, with a few component types registered here behind
 * them. A test asks the manager for a change and then steps frames until the state settles, as the
 * fader and the animations take time. Many tests end on the input lock, the tempo pause and
 * TutorialPauseOwners, because a hold that outlives its window would keep the rest of the game
 * blocked. The last test boots a client of its own instead of using the fixture.
 */
#include "engine/canvas/canvas_element.h"
#include "engine/canvas/events/event_system.h"
#include "engine/scene/time.h"
#include "game/ground/app/app_controller.h"
#include "game/ground/app/container/app_container_holder.h"
#include "game/ground/app/container/container.h"
#include "game/ground/app/runner.h"
#include "game/ground/app/time/tempo.h"
#include "game/ground/connection/events/progress_events.h"
#include "game/ground/connection/session/i_connection_manager.h"
#include "game/ground/content/assets/i_asset_manager.h"
#include "game/ground/content/configs/asset_resolver.h"
#include "game/ground/engine_utils/addons/i_addon_manager.h"
#include "game/ground/engine_utils/input/i_input_manager.h"
#include "game/ground/scenes/i_scene_manager.h"
#include "game/ground/windows/i_view_manager.h"
#include "game/ground/windows/popup.h"
#include "game/ground/windows/sample_window_animations.h"
#include "game/ground/windows/ui_prefab_config.h"
#include "game/ground/windows/ui_root.h"
#include "game/ground/windows/window_canvas.h"
#include "game/ground/windows/window_manager.h"
#include "game/ground/windows/window_transition.h"
#include "game/ground/windows/window_views.h"
#include "game/model/mechanics/rules/rule_config.h"
#include "game/model/mechanics/rules/rule_manager.h"
#include "game/presentation/scenes/scene_controller.h"
#include "game/presentation/screens/lobby/play_window.h"
#include "local_server/connection/new_account.h"
#include "local_server/core/turn.h"
#include "play/content/sample_variant.h"
#include "support/client/client_driver.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

// A system window that the back key closes.
class TestSystemWindow final : public SystemWindow {
public:
    // Exposes Close under the name that the template's button calls as "/.Close"; renaming one
    // without the other breaks the click.
    static void Describe(Fields<TestSystemWindow>& f) { f.Method("Close", &TestSystemWindow::Close); }
    void Close() { Node().Destroy(); }
};

// Has no members: it is the type by which OpenScreen<ITestView> pairs a screen with its presenter.
class ITestView : public IWindowView {};

// A screen that counts what it is asked to take while open.
class TestScreen final : public ScreenView<ITestView> {
public:
    static void Describe(Fields<TestScreen>& f) { f.Base<ScreenBehaviour>(); }
    // Reached when the template asked for is already the open screen; no second instance is made
    // then.
    void Reopen(Ptr<corvane::WindowData>) override { ++Reopened; }
    int Reopened = 0;
};

// Remembers every view that it was bound to.
class TestPresenter final : public AbstractPresenter<ITestView> {
public:
    // Holds Refs, which turn null when the view is destroyed, so a test can tell a view that is
    // gone from one that still lives.
    std::vector<Ref<TestScreen>> Views;
    int Closes = 0;

protected:
    // A view of another type would be stored as a null Ref, as the cast is on a pointer and
    // doesn't throw.
    void DoOpen(ITestView& view) override { Views.emplace_back(dynamic_cast<TestScreen*>(&view)); }
    void DoClose(ITestView&) override { ++Closes; }
};

// A widget that fails when its window opens.
class TestThrower final : public Component {
public:
    // The component hooks into the opening by the name "OnBeforeOpen"; the C++ name of the method
    // plays no part in it.
    static void Describe(Fields<TestThrower>& f) { f.Method("OnBeforeOpen", &TestThrower::Fail); }
    void Fail() { throw StateError("the widget is broken"); }
};

// A namespace-scope object, so the types are registered before main runs and the templates can
// name them by the time a client boots.
const Registered<TestSystemWindow, TestScreen, TestThrower> registered;

// A back button that the back key presses.
constexpr std::string_view BackButton = R"(
  Back:
    RectTransform: {Anchor: TopLeft, Size: [64, 64]}
    Image: {}
    Button: {OnClick: [/.ActionClose]}
    ButtonController: {UseHotKey: true, HotKey: Escape}
)";

// Doubled braces come out of fmt as single ones. BackButton goes in as an argument, so its own
// braces are left alone, and its two-space indent makes Back a sibling of the named label under
// children. The label's name lets a test look for the screen in the world.
std::string Screen(std::string_view name) {
    return fmt::format("TestScreen: {{}}\nRectTransform: {{Anchor: Stretch}}\nchildren:\n  {}:\n    Label: {{}}\n{}",
                       name, BackButton);
}

// A panel that grows in and shrinks out over 0.2 s.
std::string Window(std::string_view flags) {
    // The flags land inside the braces of WindowBehaviour: "UseHotkeys: true" gives {UseHotkeys:
    // true}, and an empty string gives {}. The text ends inside the children list, so a caller can
    // append another child with a two-space indent, as the broken window does with its Thrower.
    return fmt::format(R"(
WindowBehaviour: {{{}}}
SampleWindowOpenAnimation: {{Transform: Panel, Alpha: Panel, TweenTime: 0.2}}
SampleWindowCloseAnimation: {{Transform: Panel, Alpha: Panel, TweenTime: 0.2}}
RectTransform: {{Anchor: Stretch}}
children:
  Panel:
    RectTransform: {{Anchor: Center, Size: [300, 200]}}
    CanvasGroup: {{}}
{}
)",
                       flags, BackButton);
}

// The sample game with a few test windows of its own.
const SampleVariant& WindowsGame() {
    // Shared by the tests through a static, as it doesn't change. "child" lacks the OrphanWindow
    // flag and so belongs to a screen, while "pause" is an orphan; "child_content" makes a popup
    // belong to a screen in the same way. "screen_d" has no back button, so a test leaves it by
    // opening another screen.
    static const SampleVariant game(
        {{"ui/windows_test/screen_a.yaml", Screen("ScreenA")},
         {"ui/windows_test/screen_b.yaml", Screen("ScreenB")},
         {"ui/windows_test/screen_c.yaml", Screen("ScreenC")},
         {"ui/windows_test/child.yaml", Window("UseHotkeys: true")},
         {"ui/windows_test/pause.yaml", Window("ForcePause: true, OrphanWindow: true")},
         {"ui/windows_test/content.yaml", "PopupContent: {}\nRectTransform: {Size: [200, 100]}"},
         {"ui/windows_test/child_content.yaml",
          "PopupContent: {OrphanWindow: false}\nRectTransform: {Size: [200, 100]}"},
         {"ui/windows_test/overlay.yaml", "RectTransform: {Anchor: Stretch}\nchildren: {OverlayMark: {}}"},
         {"ui/windows_test/screen_d.yaml", "TestScreen: {CustomOverlays: [overlay], ReplaceOverlays: true}"},
         {"ui/windows_test/broken.yaml", Window("") + "  Thrower: {TestThrower: {}}\n"},
         {"ui/windows_test/system.yaml", R"(
TestSystemWindow: {}
RectTransform: {Anchor: Stretch}
children:
  Close:
    Button: {OnClick: [/.Close]}
    ButtonController: {UseHotKey: true, HotKey: Escape}
)"}});
    return game;
}

class Windows : public testing::Test {
protected:
    // Client and server get the same package, and they get it before Boot, which starts the game
    // from it.
    Windows() {
        Client.Options.Package = Client.ServerSetup.Package = WindowsGame().Package();
        Client.Boot();
        // As the lobby's loading does.
        std::optional<bool> loaded;
        AppController::Assets()->LoadBundle("ui", {Owner::None(), [&](bool success) { loaded = success; }});
        // The optional tells "not finished" from "failed", so a load that fails ends this wait too
        // instead of hanging it.
        Client.WaitUntil([&] { return loaded.has_value(); });
        Enter("Lobby");
    }

    // The id is made from the bundle path with the extension .template, though the source is
    // .yaml: "child" becomes Assets/Bundles/ui/windows_test/child.template.
    static PrefabId Id(std::string_view name) {
        return PrefabId(AssetResolver::MakeId(fmt::format("Assets/Bundles/ui/windows_test/{}.template", name)));
    }

    // As the scene manager does it.
    void Enter(std::string_view scene) {
        // Comes before the load, so that the windows are closed by the manager while their scene
        // still stands.
        Manager()->CloseAllWindows();
        Client.LoadScene(std::string(scene));
        Client.Step();
    }

    static Ref<WindowManager> Manager() { return AppController::Window().As<WindowManager>(); }
    // Gives Invalid while there is no screen, and also while the current one is still opening or
    // already closing. Waiting for Current() to equal a prefab therefore waits until that screen
    // is fully open.
    static PrefabId Current() {
        const Ref<ScreenBehaviour> screen = Manager()->CurrentScreen();
        return screen && screen->State() == WindowState::Open ? screen->WindowData()->Prefab : PrefabId::Invalid;
    }
    // With push, the screen that is left goes onto ScreensStack for the way back. A failed
    // ASSERT_TRUE returns from this helper alone; the calling test goes on.
    void OpenScreen(PrefabId prefab, bool push = true) {
        ASSERT_TRUE(Manager()->OpenScreen(prefab, nullptr, false, push));
        Client.WaitUntil([&] { return Current() == prefab; });
    }

    // Held by value: GoogleTest makes a new fixture for each test, so no window or lock carries
    // over through the client.
    ClientDriver Client;
};

TEST_F(Windows, ScreensComeBehindTheFaderAndGoBackInTurnWithTheirOwnPresenters) {
    std::vector<Ptr<TestPresenter>> presenters;
    // The three screens are opened in a row, and each presenter is kept here so that it can be
    // checked again when its screen comes back.
    for (const char* next : {"screen_a", "screen_b", "screen_c"}) {
        presenters.push_back(Make<TestPresenter>());
        ASSERT_TRUE(AppController::View()->OpenScreen<ITestView>(Id(next), presenters.back(), true));
        // The fader covers the display for 0.5 s, and no input gets through meanwhile. The first screen of a scene
        // comes without it.
        int covered = 0;
        while (WindowTransition::IsShowActive()) {
            EXPECT_TRUE(Manager()->IsInputLocked());
            EXPECT_FALSE(Client.CanTap("Back"));
            Client.Step();
            ++covered;
        }
        // Counted frames are turned into seconds. The first screen should give 0 and the others
        // 0.5, with two frames of slack for where the fader starts and ends within a frame.
        EXPECT_NEAR(covered * Driver::FrameTime, presenters.size() == 1 ? 0 : 0.5f, 2 * Driver::FrameTime);
        Client.WaitUntil([&] { return Current() == Id(next); });
    }
    // No screen was current before A, so A pushed nothing; B pushed A and C pushed B, which makes
    // two.
    EXPECT_EQ(Manager()->ScreensStack().size(), 2u);

    // The index serves both lists: back = 1 expects screen_b with presenters[1], then back = 0
    // expects screen_a with presenters[0].
    for (int back = 1; back >= 0; --back) {
        Client.Back();
        Client.WaitUntil([&] { return Current() == Id(back ? "screen_b" : "screen_a"); });
        const Ptr<WindowData> data = Manager()->CurrentScreen()->WindowData();
        EXPECT_TRUE(data->FromStack);
        const std::vector<Ref<TestScreen>>& views = presenters[back]->Views;
        // Going back builds a new view and binds it to the old presenter. Hence two views per
        // presenter, but one close, for the time the screen was covered by the next.
        ASSERT_EQ(views.size(), 2u);
        EXPECT_FALSE(views[0]); // The first view is gone, and it was let go.
        EXPECT_EQ(views[1], Manager()->CurrentScreen());
        EXPECT_EQ(presenters[back]->Closes, 1);
    }
    // With the stack empty, going back doesn't leave the display bare but leads to the base menu.
    Client.Back();
    Client.WaitUntil([&] { return Current() == PlayWindow::Prefab(); });
    EXPECT_TRUE(Manager()->ScreensStack().empty());
    // The base menu has its presenter.
    const Ptr<WindowViewData<IPlayWindowView>> base =
        Manager()->CurrentScreen()->WindowData().As<WindowViewData<IPlayWindowView>>();
    EXPECT_TRUE(base && base->Presenter);
    // Longer than the 0.5 s of the fader, so the change must be over and its lock released.
    Client.Run(0.6f);
    EXPECT_FALSE(Manager()->IsInputLocked());
    EXPECT_FALSE(Client.Find("Fader")->IsActive());
}

TEST_F(Windows, ARepeatedRequestGoesToTheScreenThatHasTheTemplateAndOnlyOnceItIsOpen) {
    OpenScreen(Id("screen_a"));
    const Ref<TestScreen> first = Manager()->CurrentScreen().As<TestScreen>();
    // A is open and has this template, so the call succeeds by way of Reopen and the same instance
    // stays.
    ASSERT_TRUE(Manager()->OpenScreen(Id("screen_a"), nullptr, false, true));
    EXPECT_EQ(first->Reopened, 1);

    // While B is on its way, a request for B is not A's to take.
    ASSERT_TRUE(Manager()->OpenScreen(Id("screen_b"), nullptr, false, true));
    // The second request for B is accepted but has no effect: A must not take it, and B, once
    // open, hasn't had it handed on as a Reopen either.
    ASSERT_TRUE(Manager()->OpenScreen(Id("screen_b"), nullptr, false, true));
    EXPECT_EQ(first->Reopened, 1);
    Client.WaitUntil([&] { return Current() == Id("screen_b"); });
    EXPECT_EQ(Manager()->CurrentScreen().As<TestScreen>()->Reopened, 0);
    // Just A is on the stack. Neither the repeated A nor the doubled B pushed an entry of its own.
    EXPECT_EQ(Manager()->ScreensStack().size(), 1u);
}

TEST_F(Windows, QueuedChildrenOpenOneAtATimeAndTheLastOverTheNextScreen) {
    OpenScreen(PlayWindow::Prefab());
    // The last argument puts the window in the queue, where one has to close before the next may
    // open.
    for (int i = 0; i < 3; ++i)
        Manager()->OpenWindow(Id("child"), nullptr, false, true);
    Client.Run(0.5f);
    const std::vector<Ref<WindowBehaviour>> first = Manager()->OpenedWindows();
    ASSERT_EQ(first.size(), 1u);
    // Three were asked for and one is open, which leaves two waiting.
    EXPECT_EQ(Manager()->QueuedWindowCount(), 2u);

    Manager()->CloseWindow(*first[0], false);
    // The Ref turns null when the window is destroyed, which is after its close animation and not
    // at the call.
    Client.WaitUntil([&] { return !first[0]; });
    const std::vector<Ref<WindowBehaviour>> second = Manager()->OpenedWindows();
    ASSERT_EQ(second.size(), 1u);
    EXPECT_NE(second[0], first[0]);

    // The change of screen closes the second, and the third waits for the new screen.
    OpenScreen(Id("screen_a"));
    // Leaves ample time for the 0.2 s open animation, so the state below must be Open and not
    // Opening.
    Client.Run(0.5f);
    const std::vector<Ref<WindowBehaviour>> third = Manager()->OpenedWindows();
    ASSERT_EQ(third.size(), 1u);
    EXPECT_EQ(third[0]->Screen, Manager()->CurrentScreen());
    EXPECT_EQ(third[0]->State(), WindowState::Open);
    EXPECT_EQ(Manager()->QueuedWindowCount(), 0u);

    Client.Back(); // The child owns the back key before its screen.
    Client.WaitUntil([&] { return !third[0]; });
    EXPECT_EQ(Current(), Id("screen_a"));
    EXPECT_FALSE(Manager()->IsInputLocked());
    // Queued windows hold this set from the request on, so it must be empty again once the last of
    // the three is gone.
    EXPECT_FALSE(WindowManager::TutorialPauseOwners.IsSet());
}

// A window that has closed is drawn no more from that moment, though it stays until the next queued window has opened:
// it has let go of its art, and the display would read its pages again for a window that nobody sees.
TEST_F(Windows, AClosedWindowIsHiddenWhileTheNextQueuedOneOpens) {
    OpenScreen(PlayWindow::Prefab());
    Manager()->OpenWindow(Id("child"), nullptr, false, true);
    Manager()->OpenWindow(Id("child"), nullptr, false, true);
    Client.Run(0.5f);
    const Ref<WindowBehaviour> first = Manager()->OpenedWindows().at(0);
    // An instant close: the state is Closed on return, with no frame stepped. The object itself
    // outlives the call, which is why the Ref can still be asked below.
    Manager()->CloseWindow(*first, true);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->State(), WindowState::Closed);
    EXPECT_FALSE(first->Node().IsActiveInHierarchy());
    // The same index now gives the other window, as a closed one is no longer listed among the
    // opened.
    const Ref<WindowBehaviour> second = Manager()->OpenedWindows().at(0);
    EXPECT_EQ(second->State(), WindowState::Opening);
    EXPECT_TRUE(second->Node().IsActiveInHierarchy());
    // Once the second has finished its 0.2 s animation, the first is no longer kept and its Ref
    // turns null.
    Client.Run(0.5f);
    EXPECT_FALSE(first);
    EXPECT_EQ(second->State(), WindowState::Open);
}

TEST_F(Windows, AWindowThatPausesTheGameStillAnimatesAndClosesOnce) {
    Enter("Battle");
    OpenScreen(Id("screen_a"));
    Manager()->OpenWindow(Id("pause"), nullptr, false, false);
    // The template sets OrphanWindow, so the window is looked up among the orphans and not under
    // the screen.
    const Ref<WindowBehaviour> window = Manager()->GetOrphanWindow(Id("pause"));
    ASSERT_TRUE(window);
    const Ref<SceneObject> panel = window->Node().Find("Panel");
    // The open animation sets its starting scale within the OpenWindow call, so the panel isn't
    // seen at full size for a frame.
    EXPECT_FLOAT_EQ(panel->LocalScale().x, 0.8f);
    Client.Step();
    EXPECT_TRUE(Tempo::Pause());
    // Scaled time stands still from here on. An animation that ran on it would stay at 0.8 and the
    // window would never reach Open.
    EXPECT_EQ(Time::Scale(), 0);
    Client.Run(0.15f);
    EXPECT_GT(panel->LocalScale().x, 0.8f);
    Client.WaitUntil([&] { return window->State() == WindowState::Open; });
    EXPECT_FLOAT_EQ(panel->LocalScale().x, 1);

    int beforeClose = 0;
    Object counter;
    window->OnBeforeClose.Add(&counter, [&] { ++beforeClose; });
    Manager()->CloseWindow(*window, false);
    Client.Step();
    // This second call comes while the close animation runs. It must not start the closing over,
    // or OnBeforeClose would fire twice and the pause would be let go of twice.
    Manager()->CloseWindow(*window, false);
    Client.WaitUntil([&] { return !window; });
    EXPECT_EQ(beforeClose, 1);
    EXPECT_FALSE(Tempo::Pause());
    // The time scale is checked one frame after the pause has ended, as it was one frame after the
    // pause began.
    Client.Step();
    EXPECT_EQ(Time::Scale(), 1);
}

TEST_F(Windows, TheBackKeyGoesToTheSystemWindowTheNewestOrphanTheNewestChildAndTheScreen) {
    OpenScreen(Id("screen_a"));
    OpenScreen(Id("screen_b"));
    // The child is opened before the popup, yet the popup gets the key first: orphans come before
    // children whatever their order of opening.
    Manager()->OpenWindow(Id("child"), nullptr, true, false);
    Manager()->OpenWindow(Popup::Prefab().Id(), Make<Popup::Data>(Id("content")), true, false);
    const Ref<SceneObject> system = SysWindowUtils::CreateWindowOnTop(Client.Load<SceneObject>("system"));
    Client.Step();
    const Ref<WindowBehaviour> child = Manager()->CurrentScreen()->LastWindow();
    const Ref<WindowBehaviour> popup = Manager()->GetOrphanWindow(Popup::Prefab().Id());
    ASSERT_TRUE(child && popup);

    // One press of the back key, then time for a 0.2 s close animation. The result tells what is
    // left, in the order in which the key should reach it: the system window, the popup, the
    // child, and whether screen_b is still current.
    const auto back = [&] {
        Client.Back();
        Client.Run(0.5f);
        return std::tuple(bool(system), bool(popup), bool(child), Current() == Id("screen_b"));
    };
    // A press takes away exactly one thing, so one more value turns false from line to line while
    // the screen stays.
    EXPECT_EQ(back(), std::tuple(false, true, true, true));
    EXPECT_EQ(back(), std::tuple(false, false, true, true));
    EXPECT_EQ(back(), std::tuple(false, false, false, true));
    // With nothing left above the screen, the key reaches its own back button and returns to A.
    // This goes through the fader, hence the wait.
    Client.Back();
    Client.WaitUntil([&] { return Current() == Id("screen_a"); });
}

TEST_F(Windows, ABattleThatStartsDuringAScreenChangeShowsOnlyItsOwnScreen) {
    OpenScreen(Id("screen_a"));
    ASSERT_TRUE(Manager()->OpenScreen(Id("screen_b"), nullptr, false, true));
    // The fader covers the display for 0.5 s, so at 0.2 s the change to B is still underway when
    // the battle begins.
    Client.Run(0.2f);
    ASSERT_TRUE(WindowTransition::IsShowActive());

    Enter("Battle");
    OpenScreen(Id("screen_c"));
    // Gives the abandoned change a full second to do harm: B could still appear, or the fader
    // could come back over the battle.
    Client.Run(1);
    EXPECT_EQ(Current(), Id("screen_c"));
    EXPECT_FALSE(Client.GetWorld().FindObject("ScreenB"));
    EXPECT_FALSE(Client.Find("Fader")->IsActive());
    EXPECT_FALSE(Client.Find("Borders")->IsActive()); // No cut-out is set: the bars are off.
    EXPECT_FALSE(Manager()->IsInputLocked());
    EXPECT_TRUE(Client.CanTap("Back"));
}

TEST_F(Windows, ClosingAgainRepeatsNothingAndAnInstantCloseFinishesTheRunningOne) {
    OpenScreen(Id("screen_a"));
    // Neither is queued, so two windows of one template are open side by side, each with its own
    // hold on the pause.
    Manager()->OpenWindow(Id("pause"), nullptr, true, false);
    Manager()->OpenWindow(Id("pause"), nullptr, true, false);
    const std::vector<Ref<WindowBehaviour>> windows = Manager()->OpenedWindows();
    ASSERT_EQ(windows.size(), 2u);
    int beforeClose = 0;
    Object counter;
    windows[0]->OnBeforeClose.Add(&counter, [&] { ++beforeClose; });

    Manager()->CloseWindow(*windows[0], false);
    Client.Step();
    // Catches the first window in the middle of its animated close. The instant close ends it on
    // the spot, so Closed is seen without another frame.
    Manager()->CloseWindow(*windows[0], true);
    EXPECT_EQ(windows[0]->State(), WindowState::Closed);
    // A third call, now on a closed window. Of the three calls, just the first may raise
    // OnBeforeClose.
    Manager()->CloseWindow(*windows[0], true);
    EXPECT_EQ(beforeClose, 1);
    // The other window still holds its pause: the first let go of its own once.
    Client.Step();
    EXPECT_TRUE(Tempo::Pause());
    Manager()->CloseWindow(*windows[1], true);
    // The pause ends with the last hold: two windows held it, the first let go above, and this
    // close releases the second.
    EXPECT_FALSE(Tempo::Pause());
    EXPECT_FALSE(Manager()->IsInputLocked());
}

TEST_F(Windows, AWidgetThatThrowsLeavesTheWindowOpeningAndTheInputFree) {
    OpenScreen(Id("screen_a"));
    // Announced before the window opens, as the error is logged while OpenWindow runs and isn't
    // thrown out to the caller.
    Client.ExpectLog("the widget is broken");
    Manager()->OpenWindow(Id("broken"), nullptr, false, false);
    Client.Run(0.5f);
    const std::vector<Ref<WindowBehaviour>> windows = Manager()->OpenedWindows();
    ASSERT_EQ(windows.size(), 1u);
    // The failing widget doesn't stop its window: the opening runs to its end, and the lock that
    // it took is released.
    EXPECT_EQ(windows[0]->State(), WindowState::Open);
    EXPECT_FALSE(Manager()->IsInputLocked());
}

TEST_F(Windows, AWindowThatGoesBeforeItClosedLetsGoOfEverythingOnce) {
    OpenScreen(Id("screen_a"));
    Manager()->OpenWindow(Id("pause"), nullptr, false, true);
    // Waits in the queue behind the pausing window and shows later whether the queue moves on.
    Manager()->OpenWindow(Id("child"), nullptr, false, true);
    const Ref<WindowBehaviour> paused = Manager()->GetOrphanWindow(Id("pause"));
    ASSERT_TRUE(paused && paused->State() == WindowState::Opening);
    EXPECT_TRUE(Manager()->IsInputLocked() && Tempo::Pause());

    Client.AllowLog("went before it closed");
    // Destroys the object directly, past CloseWindow, so the window has to release its lock, pause
    // and place in the queue as it goes.
    paused->Node().Destroy();
    Client.Run(0.5f);
    EXPECT_FALSE(Tempo::Pause());
    const std::vector<Ref<WindowBehaviour>> next = Manager()->OpenedWindows();
    ASSERT_EQ(next.size(), 1u); // The queue moved on.
    EXPECT_EQ(next[0]->State(), WindowState::Open);
    EXPECT_FALSE(Manager()->IsInputLocked());
    Manager()->CloseWindow(*next[0], true);
    // Both windows were queued and both held the set: one was destroyed and the other closed, and
    // either way must give the hold back.
    EXPECT_FALSE(WindowManager::TutorialPauseOwners.IsSet());
}

// A closed window holds the lock while the next queued one opens. Gone with it, the opening one first, it lets go as
// it goes: the screen and the world behind it take taps in the next frame, though nothing else locks or unlocks again.
TEST_F(Windows, AWindowThatGoesWhileItHoldsTheLockLetsGoOfIt) {
    OpenScreen(Id("screen_a"));
    Manager()->OpenWindow(Id("child"), nullptr, false, true);
    Manager()->OpenWindow(Id("child"), nullptr, false, true);
    Client.Run(0.5f);
    const Ref<WindowBehaviour> closed = Manager()->OpenedWindows().at(0);
    // The closed window stays, with the lock, because the second has just begun to open.
    Manager()->CloseWindow(*closed, true);
    const Ref<WindowBehaviour> opening = Manager()->OpenedWindows().at(0);
    ASSERT_TRUE(closed && closed->State() == WindowState::Closed);
    ASSERT_EQ(opening->State(), WindowState::Opening);

    Client.AllowLog("went before it closed");
    // The order matters: with the opening window gone first, no later end of an opening can
    // release the lock, so the closed one must do it itself.
    opening->Node().Destroy();
    closed->Node().Destroy();
    Client.Step();
    EXPECT_FALSE(Manager()->IsInputLocked());
    // Input is stopped in more places than the manager's lock, so the canvas and the world are
    // asked too, and at last a real tap target.
    EXPECT_TRUE(AppController::Input()->CanvasUIEnabled());
    EXPECT_FALSE(EventSystem::Get().IsWorldBlocked());
    EXPECT_TRUE(Client.CanTap("Back"));
}

TEST_F(Windows, ACancelledOpeningHoldsNothingBack) {
    OpenScreen(Id("screen_a"));
    Object canceller;
    // A handler cancels the opening by moving the window out of Opening itself. Even Open counts
    // as a cancel here: the window isn't listed as opened afterwards.
    Manager()->WindowOpening.Add(&canceller, [](WindowBase& window) { window.SetState(WindowState::Open); });
    Manager()->OpenWindow(Id("child"), nullptr, false, true);
    // Has to come before the next OpenWindow, which the handler would otherwise cancel as well.
    Manager()->WindowOpening.RemoveAll(&canceller);
    EXPECT_TRUE(Manager()->OpenedWindows().empty());
    EXPECT_FALSE(WindowManager::TutorialPauseOwners.IsSet());
    EXPECT_FALSE(Manager()->IsInputLocked());

    // The queue is not blocked by it.
    Manager()->OpenWindow(Id("child"), nullptr, true, true);
    EXPECT_EQ(Manager()->OpenedWindows().size(), 1u);
}

TEST_F(Windows, ACancelledScreenOpeningEndsItsChangeAndUncoversTheDisplay) {
    OpenScreen(Id("screen_a"));
    Object canceller;
    Manager()->WindowOpening.Add(&canceller, [](WindowBase& window) {
        // Cancels screens alone, so that the child queued below can still open when the change has
        // ended.
        if (dynamic_cast<ScreenBehaviour*>(&window))
            window.SetState(WindowState::Closed);
    });
    ASSERT_TRUE(Manager()->OpenScreen(Id("screen_b"), nullptr, false, true));
    Manager()->OpenWindow(Id("child"), nullptr, true, true); // It waits for the change to end.
    EXPECT_EQ(Manager()->QueuedWindowCount(), 1u);
    // Well over the 0.5 s that the fader covers, so a change that is still underway now would be
    // stuck.
    Client.Run(1.2f);
    Manager()->WindowOpening.RemoveAll(&canceller);
    EXPECT_FALSE(Manager()->IsScreenChangeUnderway());
    EXPECT_FALSE(Client.Find("Fader")->IsActive());
    EXPECT_FALSE(Manager()->IsInputLocked());
    EXPECT_EQ(Manager()->QueuedWindowCount(), 0u);
    // The waiting child got its turn. It also shows that a screen is still current, as no window
    // counts as open without one.
    EXPECT_EQ(Manager()->OpenedWindows().size(), 1u);
}

TEST_F(Windows, ClosingEverythingDropsTheWaitingWindowsAndTheirHolds) {
    OpenScreen(Id("screen_a"));
    Manager()->OpenWindow(Id("child"), nullptr, true, true);
    Manager()->OpenWindow(Id("child"), nullptr, true, true);
    // Two were asked for; the first opened at once, so one is waiting.
    ASSERT_EQ(Manager()->QueuedWindowCount(), 1u);
    Manager()->CloseAllWindows();
    EXPECT_EQ(Manager()->QueuedWindowCount(), 0u);
    EXPECT_FALSE(WindowManager::TutorialPauseOwners.IsSet());

    OpenScreen(Id("screen_b"));
    // If the waiting child had survived CloseAllWindows, it would open over the new screen within
    // this time.
    Client.Run(0.5f);
    EXPECT_TRUE(Manager()->OpenedWindows().empty());
}

TEST_F(Windows, APopupPlacedUnderTheScreenIsClosedWhenTheScreenIsLeft) {
    OpenScreen(Id("screen_a"));
    // The content sets OrphanWindow to false, so the popup is placed inside the screen's node,
    // though GetOrphanWindow still finds it.
    Manager()->OpenWindow(Popup::Prefab().Id(), Make<Popup::Data>(Id("child_content")), true, true);
    const Ref<WindowBehaviour> popup = Manager()->GetOrphanWindow(Popup::Prefab().Id());
    ASSERT_TRUE(popup);
    EXPECT_TRUE(popup->Node().IsInside(Manager()->CurrentScreen()->Node()));
    bool closed = false;
    Object listener;
    popup->OnAfterClose.Add(&listener, [&] { closed = true; });

    OpenScreen(Id("screen_b"));
    // OnAfterClose shows that the popup was closed and not merely destroyed along with its parent;
    // its hold and its place in the queue depend on that.
    EXPECT_TRUE(closed);
    EXPECT_FALSE(WindowManager::TutorialPauseOwners.IsSet());
    EXPECT_FALSE(Manager()->IsQueuedWindowOpen());
}

TEST_F(Windows, AStoppedOpeningLeavesTheCloseAnimationAlone) {
    OpenScreen(Id("screen_a"));
    Manager()->OpenWindow(Id("child"), nullptr, false, false);
    const Ref<WindowBehaviour> window = Manager()->OpenedWindows().at(0);
    const Ref<CanvasGroup> panel = window->Node().Find("Panel")->GetComponent<CanvasGroup>();
    // Four frames in, the 0.2 s open animation is still running, as the state check below
    // confirms.
    Client.Step(4);
    window->ActionClose(); // Ignored while it opens.
    ASSERT_EQ(window->State(), WindowState::Opening);

    // Closing stops the open animation where it ends; from then on the panel only fades out.
    Manager()->CloseWindow(*window, false);
    // Starts at full alpha, and from then on no frame may be brighter than the one before. If the
    // open animation still wrote to the panel, the alpha would rise again.
    float last = 1;
    // The window is tested before the panel is read, as the panel goes with it; last keeps the
    // final alpha seen.
    while (window) {
        EXPECT_LE(panel->Alpha, last);
        last = panel->Alpha;
        Client.Step();
    }
    EXPECT_LT(last, 0.2f);

    // Stopped where it stands, a Play sets nothing more.
    Manager()->OpenWindow(Id("child"), nullptr, false, false);
    const Ref<WindowBehaviour> again = Manager()->OpenedWindows().at(0);
    Client.Step(4);
    const Ref<SampleWindowOpenAnimation> opening = again->Node().GetComponent<SampleWindowOpenAnimation>();
    // With false the panel is left as it is, in contrast to the close above, which takes the
    // opening to its end values first.
    opening->Stop(false);
    const float stoppedAt = again->Node().Find("Panel")->GetComponent<CanvasGroup>()->Alpha;
    Client.Step(2);
    // Proves that the animation was caught halfway; at full alpha the next check would pass even
    // if Stop did nothing.
    EXPECT_LT(stoppedAt, 1);
    EXPECT_EQ(again->Node().Find("Panel")->GetComponent<CanvasGroup>()->Alpha, stoppedAt);
}

TEST_F(Windows, AScreenBringsItsOverlaysOnceOpenAndTakesThemAway) {
    ASSERT_TRUE(Manager()->OpenScreen(Id("screen_d"), nullptr, false, true));
    // The template's root has no fixed name to search for, so the test finds the marked child and
    // steps up to its parent. No frame is needed before this, as the first screen of a scene opens
    // without the fader.
    const Ref<SceneObject> overlay = Client.Find("OverlayMark")->Parent();
    EXPECT_TRUE(overlay->IsInside(*WindowCanvas::Current()->OverlayTransform()));
    OpenScreen(Id("screen_a"));
    Client.Step();
    EXPECT_FALSE(overlay);
}

TEST_F(Windows, AChildThatComesWithoutAScreenLivesAsAnOrphan) {
    Manager()->OpenWindow(Id("child"), nullptr, true, false);
    const Ref<WindowBehaviour> window = Manager()->GetOrphanWindow(Id("child"));
    ASSERT_TRUE(window);
    EXPECT_FALSE(window->Screen);
    EXPECT_TRUE(Manager()->OpenedWindows().empty()); // Nothing counts as open while no screen is current.
    // Unlike OpenedWindows, this check does see the orphan.
    EXPECT_TRUE(Manager()->IsAnyWindowOpen([](PrefabId) { return false; }));

    OpenScreen(Id("screen_a"));
    EXPECT_TRUE(window); // It stays across the change of screen.
    Manager()->CloseAllOrphanWindows(true);
    EXPECT_EQ(window->State(), WindowState::Closed);
}

TEST_F(Windows, ARestartForgetsTheLastLobbyScreenAndTheTutorialHolds) {
    // Both this and TutorialPauseOwners are static, so they outlast the app's objects and a
    // restart has to clear them explicitly.
    WindowBase::LastLobbyWindow = Make<WindowData>();
    // Kept in a local so that the owner is still alive after the restart: the set must be emptied
    // by the restart, not by its owner's end.
    const Ptr<WindowData> held = Make<WindowData>();
    WindowManager::TutorialPauseOwners.Add(held);
    Runner::RestartApp("test");
    Client.WaitForRestart();
    EXPECT_FALSE(WindowBase::LastLobbyWindow);
    EXPECT_FALSE(WindowManager::TutorialPauseOwners.IsSet());
}

// A window asked for once the add-ons have changed comes up in the reloaded lobby, over the screen and the windows
// that were open before, which come back first.
TEST(WindowReload, AWindowAfterTheAddOnsChangedReloadsTheLobbyAndBringsBackWhatWasOpen) {
    ClientDriver client;
    // Set before Boot, along with the package, as this test can't rely on the fixture's setup.
    client.ChecksMirror = false; // The rule is pushed, not held by the server.
    client.Options.Package = client.ServerSetup.Package = WindowsGame().Package();
    client.Boot();
    const Ref<WindowManager> manager = AppController::Window().As<WindowManager>();
    const auto id = [](std::string_view name) {
        return PrefabId(AssetResolver::MakeId(fmt::format("Assets/Bundles/ui/windows_test/{}.template", name)));
    };
    const auto open = [&](const Ref<WindowBehaviour>& window) {
        return window && window->State() == WindowState::Open;
    };
    manager->OpenWindow(Popup::Prefab().Id(), Make<Popup::Data>(id("content")), true, false);
    client.Run(0.5f);
    const Ref<WindowBehaviour> popup = manager->GetOrphanWindow(Popup::Prefab().Id());
    ASSERT_TRUE(open(popup));

    // The server pushes a copy of the first configured rule to this account. Its period is made
    // endless, so the rule can't run out while the test is going on.
    client.Server().Change(AppContainerHolder::Container()->Get<IConnectionManager>()->Uid().Id, [](Turn& turn) {
        Ptr<ServerData::ServerRule> rule = MakeServerRule(*RuleManagerConfig::Instance()->Rules->at(0).Config());
        rule->period.period = TimeAccuracy::Infinity;
        RuleChangedEventResponse event;
        event.Data = rule;
        turn.Me().Push(event);
    });
    client.Run(0.5f);
    const Ref<IAddonManager> addons = AppContainerHolder::Container()->Get<IAddonManager>();
    // Without a pending change the child would simply open in place, and the reload would go
    // untested.
    ASSERT_TRUE(addons->HasChanges());

    // Kept for comparison: a different controller later on shows that the scene was really loaded
    // anew.
    const Ref<SceneController> before = AppController::Scene()->Controller();
    // Reports success right away, although the window itself comes after the reload.
    ASSERT_TRUE(manager->OpenWindow(id("child"), nullptr, true, false));
    // Asks for the current screen on each call, since the reload replaces it and a Ref taken now
    // would turn null.
    const auto child = [&] {
        const Ref<ScreenBehaviour> screen = manager->CurrentScreen();
        return screen ? screen->LastWindow() : nullptr;
    };
    client.WaitUntil([&] { return AppController::Scene()->Controller() != before && open(child()); }, 30);
    EXPECT_FALSE(popup) << "the old scene's windows went with it";
    // Looked up afresh by its prefab: the window that came back is a new object, and the old Ref
    // stays null.
    EXPECT_TRUE(open(manager->GetOrphanWindow(Popup::Prefab().Id()))) << "the popup came back";
    EXPECT_EQ(child()->WindowData()->Prefab, id("child"));
    EXPECT_EQ(manager->CurrentScreen()->WindowData()->Prefab, PlayWindow::Prefab());
    // The reload has used up the change, so the next window will not set off another one.
    EXPECT_FALSE(addons->HasChanges());
}

} // namespace
} // namespace corvane

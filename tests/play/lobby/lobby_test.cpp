/*
 * Drives the whole game through a simulated client and local server, and checks how the lobby
 * behaves over time. A fixture opens the carrier's view, gets past the intro and reloads the
 * scene; free functions look up the live scene, its camera and the parts of each stage. Tests boot
 * first, then change the account on the server or act by touch or direct call, wait for the client
 * to catch up, and compare what is shown and whether input is locked. Waiting on a condition
 * absorbs loading and syncing, while fixed runs of seconds are chosen to fall just before or after
 * a delay under test. Input and camera locks, the tutorial service and the intro's state belong to
 * the running game, so the order of steps within a test matters.
 */
#include "engine/animation/animation_player.h"
#include "engine/canvas/canvas_element.h"
#include "engine/canvas/canvas_system.h"
#include "engine/canvas/graphics/label.h"
#include "engine/graphics/camera.h"
#include "engine/graphics/screen.h"
#include "engine/input/input.h"
#include "engine/scene/scene_object.h"
#include "game/ground/app/app_controller.h"
#include "game/ground/app/container/app_container_holder.h"
#include "game/ground/app/container/container.h"
#include "game/ground/app/container/service.h"
#include "game/ground/app/loop/global.h"
#include "game/ground/app/runner.h"
#include "game/ground/connection/protocol/record.h"
#include "game/ground/connection/session/i_connection_manager.h"
#include "game/ground/connection/session/server_status.h"
#include "game/ground/content/configs/resource_system.h"
#include "game/ground/content/configs/tag_config.h"
#include "game/ground/engine_utils/input/i_input_manager.h"
#include "game/ground/scenes/i_scene_manager.h"
#include "game/ground/scenes/scene_manager_config.h"
#include "game/ground/tutorial/i_tutorial_manager.h"
#include "game/ground/windows/presenter_config.h"
#include "game/ground/windows/screen_behaviour.h"
#include "game/ground/windows/ui_prefab_config.h"
#include "game/ground/windows/window_data.h"
#include "game/ground/windows/window_manager.h"
#include "game/model/carrier/battle_log_manager.h"
#include "game/model/carrier/battle_log_manager_config.h"
#include "game/model/carrier/carrier_manager.h"
#include "game/model/carrier/carrier_mechanics_config.h"
#include "game/model/carrier/platforms/i_platform_manager.h"
#include "game/model/carrier/platforms/platform_data.h"
#include "game/model/carrier/slots/platform_slot.h"
#include "game/model/carrier/slots/turret_slot.h"
#include "game/model/carrier/turrets/turret_config.h"
#include "game/model/economy/shop/i_shop_manager.h"
#include "game/model/economy/shop/shop_item_config.h"
#include "game/presentation/lobby/battleship_chest.h"
#include "game/presentation/lobby/battleship_destroyer.h"
#include "game/presentation/lobby/battleship_sub_scene.h"
#include "game/presentation/lobby/camera_controller.h"
#include "game/presentation/lobby/camera_point.h"
#include "game/presentation/lobby/lobby_battleship.h"
#include "game/presentation/lobby/lobby_events.h"
#include "game/presentation/lobby/lobby_manager.h"
#include "game/presentation/scenes/lobby_scene.h"
#include "game/presentation/screens/butler/butler_building.h"
#include "game/presentation/screens/lobby/play_window.h"
#include "game/presentation/screens/map/story_map_presenter.h"
#include "game/presentation/screens/system/tech_works_window.h"
#include "game/presentation/screens/system/update_window.h"
#include "local_server/carrier/raids.h"
#include "local_server/core/turn.h"
#include "play/widgets/prologue_tutorial.h"
#include "support/allocations.h"
#include "support/client/client_driver.h"
#include "support/client/screen_ways.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

// Another screen than the base menu: the story's chapters list.
void OpenChapters() {
    // The story map's presenter is loaded just for its parameters, which name the presenter of the
    // chapters list; that second one is what opens.
    const auto config = PresenterConfigExtensions::Load(UIPrefabConfig::Instance()->StoryMapPresenter.Id());
    Ptr<StoryMapPresenterParameters> parameters;
    PresenterConfigExtensions::TryGetParameters(config, parameters);
    PresenterConfigExtensions::Open(parameters->ChaptersPresenter, true);
}

// Picks the first known scene whose asset path contains the name, so no id is written down here.
// With no match the id is empty, and an empty id given to OpenSubScene is how other tests here
// take the carrier away.
ConfigId<SceneConfig> BattleshipScene() {
    for (const SceneConfigLink& link : *SceneManagerConfig::Instance()->KnownScenes)
        if (link.Load()->Link.Path().find("LobbyBattleship") != std::string::npos)
            return link.Id();
    return {};
}

// Looked up afresh at each call, so it follows a reload or restart. A Ref kept from before Reload
// would still point at the old lobby, which is why tests ask again afterwards.
Ref<LobbyScene> Lobby() {
    return AppController::Scene()->Controller().As<LobbyScene>();
}

Ref<CameraController> LobbyCamera() {
    return Lobby()->CameraController();
}

// World position of the camera's node; the drag test reads its height and depth to tell bounds and
// menu points apart.
Vector3 CameraAt() {
    return LobbyCamera()->GetCamera()->Node().Position();
}

// Stages are children of the carrier named by index, as "Stage0" for index 0. A missing child
// gives null instead of a crash, but Part uses the result unchecked, so it needs an index that
// exists while the carrier is loaded.
Ref<BattleshipStageDestroyer> Stage(int index) {
    const Ref<SceneObject> stage = AppController::Lobby()->Battleship()->Node().Find("Stage" + std::to_string(index));
    return stage ? stage->GetComponent<BattleshipStageDestroyer>() : nullptr;
}

Ref<SceneObject> Part(int stage, std::string_view path) {
    return Stage(stage)->Node().Find(path);
}

// Asks about the whole hierarchy, so an active object under a hidden parent counts as not shown.
// Null counts as not shown too: EXPECT_FALSE(Shown(...)) also holds for a path that finds nothing,
// so a path deserves an EXPECT_TRUE somewhere as well.
bool Shown(const Ref<SceneObject>& object) {
    return object && object->IsActiveInHierarchy();
}

// Entries of the config's list may be empty and are skipped. An unknown name marks the test as
// failed but lets it run on with null, which in a platform's turret list means an empty position.
Ptr<TurretConfig> Turret(std::string_view name) {
    for (const std::optional<TurretsInfo>& info : OrEmpty(CarrierMechanicsConfig::Instance()->TurretsList))
        if (info && info->Turret.Config()->ShortName() == name)
            return info->Turret.Config();
    ADD_FAILURE() << "no turret " << name;
    return nullptr;
}

// Shared ground for the tests: a booted client, plus the steps to show the carrier, leave the
// intro behind and reload. ShowCarrier has to come before SkipIntro, which waits for the flag that
// ShowCarrier's handler raises.
class LobbyView : public testing::Test {
protected:
    // The play screen shows the carrier's view as it opens; asking again waits for its activation here.
    void ShowCarrier() {
        // A local that the callback writes by reference; the wait below keeps this frame alive
        // until the callback has come.
        bool shown = false;
        Global::Launch(Lobby()->OpenSubScene(BattleshipScene(), {&owner, [&](Ref<SubScene>) { shown = true; }}));
        client.WaitUntil([&] { return shown; });
        // Cleared and subscribed before the activation is launched, so neither an earlier
        // activation nor a very quick one can mislead the wait in SkipIntro.
        activated = false;
        const Ref<SubScene> carrier = Lobby()->FindSubScene(BattleshipScene());
        // The view may be the same object as at an earlier call; removing this fixture's handlers
        // first keeps them from piling up.
        carrier->ActivateEvent.RemoveAll(&owner);
        carrier->ActivateEvent.Add(&owner, [this] { activated = true; });
        Global::Launch(Lobby()->ActivateCurrentScene(false));
    }

    // Taps until the intro ends, and passes straight through when none plays, so tests call it
    // whether or not they asked for an intro. It then waits for the carrier's activation, and so
    // hangs on to the wait's limit if ShowCarrier was not called first.
    void SkipIntro() {
        client.Step(2);
        while (BattleshipSubScene::AnimationPlaying()) {
            client.TapAt(Screen::Area().Center());
            client.Step(2);
        }
        client.WaitUntil([&] { return activated; });
        // Longer than the interface's 1.2 s fade, so clicks are let through and the automatic
        // windows have had their chance to open before they are closed.
        client.Run(1.5f);
        // The welcome that the lobby opens by itself would take the taps.
        CloseOpenWindows(client);
    }

    // Loads the current scene again and waits for its callback. The half second after it lets the
    // new lobby start; the carrier's view is not asked for here, so tests that need it call
    // ShowCarrier again.
    void Reload() {
        bool done = false;
        AppController::Scene()->Reload(nullptr, {&owner, [&] { done = true; }});
        client.WaitUntil([&] { return done; });
        client.Run(0.5f);
    }

    // The account that the client is connected as, which Server().Change needs to find the right
    // model. It has to be asked after Boot, from the running container.
    static int32_t Uid() { return AppContainerHolder::Container()->Get<IConnectionManager>()->Uid().Id; }

    // The key under which this fixture registers its callbacks and event handlers. Declared before
    // the client, it is destroyed after it, so the client never outlives the owner of those
    // callbacks.
    Object owner;
    ClientDriver client;
    // True once the carrier's view has reported its activation since the last ShowCarrier.
    bool activated = false;
};

// Follows one intro along its timeline, from start lock to prompt, tap and fade, then loads the
// lobby a second time in the same run, where the carrier must come up with the interface fully
// visible from the start.
TEST_F(LobbyView, TheFirstLobbyOfARunPlaysTheIntroAndTheNextNone) {
    client.PlaysLobbyIntro = true;
    client.Boot();
    ShowCarrier();
    client.Step(2);
    const Ref<CanvasGroup> screens = Lobby()->UIGroups().front();
    const Ref<CanvasGroup> prompt = Lobby()->ContinueButton();
    ASSERT_TRUE(BattleshipSubScene::AnimationPlaying());
    EXPECT_FALSE(AppController::Input()->CanClick()) << "the start lock";
    EXPECT_EQ(screens->Alpha, 0);
    // The prompt is due at 1 s: two frames and 0.9 s fall just short of it, and the next 0.4 s
    // goes past it to about 1.3 s, into the prompt's own fade.
    client.Run(0.9f);
    EXPECT_EQ(prompt->Alpha, 0) << "the prompt waits a second";
    client.Run(0.4f);
    EXPECT_GT(prompt->Alpha, 0) << "and then fades in";
    client.TapAt(Screen::Area().Center());
    client.Step(3);
    EXPECT_FALSE(BattleshipSubScene::AnimationPlaying()) << "one tap once the prompt is up ends the intro";
    EXPECT_EQ(prompt->Alpha, 0);
    // Half a second into a fade of 1.2 s is a little over 40% of the way, hence the wide band
    // between 0.2 and 1. The further second below brings it to 1.5 s, past the end.
    client.Run(0.5f);
    EXPECT_GT(screens->Alpha, 0.2f);
    EXPECT_LT(screens->Alpha, 1) << "the interface fades in over 1.2 s";
    EXPECT_TRUE(AppController::Input()->CanClick());
    client.Run(1);
    EXPECT_EQ(screens->Alpha, 1);
    EXPECT_TRUE(activated);

    // A new game begun by a restart flies the prologue again, which leaves the flag set; the lobby's next activation
    // clears it though no intro plays, or automatic windows and offers would wait for good.
    AppController::Tutorial()->SetNeedAnimationAfterPrologue(true);
    Reload();
    // As after a prologue finished in a game begun by a restart, which plays no intro.
    AppController::Tutorial()->SetNeedAnimationAfterPrologue(true);
    ShowCarrier();
    client.Step(2);
    EXPECT_FALSE(BattleshipSubScene::AnimationPlaying()) << "once a run";
    // Read two frames after the view is asked for and again once it is active, so the flag must be
    // cleared and also stay cleared.
    EXPECT_FALSE(AppController::Tutorial()->NeedAnimationAfterPrologue());
    client.WaitUntil([&] { return activated; });
    EXPECT_EQ(Lobby()->UIGroups().front()->Alpha, 1);
    EXPECT_FALSE(AppController::Tutorial()->NeedAnimationAfterPrologue()) << "cleared by every activation";
}

// The first lobby as a player meets it, through its play screen: the screen is open as soon as the intro ends, for the
// interface's fade is its appearance; clicks wait until that fade has passed 0.2, and automatic windows until its end.
TEST_F(LobbyView, ThePlayScreenOpensWithTheIntrosEndAndAutomaticWindowsWaitForTheInterfacesFade) {
    client.PlaysLobbyIntro = true;
    client.Boot();
    // ShowCarrier is left out on purpose: here the play screen itself brings up the carrier's
    // view, and the intro starts from that.
    client.WaitUntil([] { return BattleshipSubScene::AnimationPlaying(); });
    const Ref<WindowManager> windows = AppController::Window().As<WindowManager>();
    const Ref<ScreenBehaviour> screen = windows->CurrentScreen();
    ASSERT_TRUE(screen.As<PlayWindow>());
    EXPECT_EQ(screen->State(), WindowState::Opening) << "the screen waits for the intro";
    // The bound of four taps keeps an intro that ignores them from looping forever; the assertion
    // after the loop then reports it.
    for (int taps = 0; taps < 4 && BattleshipSubScene::AnimationPlaying(); ++taps) {
        client.TapAt(Screen::Area().Center());
        client.Step();
    }
    ASSERT_FALSE(BattleshipSubScene::AnimationPlaying()) << "the second tap ends the intro";
    client.Step(2);
    EXPECT_EQ(screen->State(), WindowState::Open);
    EXPECT_FALSE(windows->IsInputLocked());
    EXPECT_FALSE(AppController::Input()->CanClick()) << "the interface has only begun to fade in";
    const Ref<CanvasGroup> interface = Lobby()->UIGroups().front();
    // A third of the 1.2 s fade: beyond the 0.2 at which clicks are let through, yet short of the
    // end that automatic windows wait for. One more second makes 1.4 s, after which a window is
    // expected to open by itself.
    client.Run(0.4f);
    EXPECT_TRUE(AppController::Input()->CanClick());
    EXPECT_LT(interface->Alpha, 1);
    EXPECT_TRUE(windows->OpenedWindows().empty()) << "no automatic window before the interface is in";
    client.Run(1);
    EXPECT_EQ(interface->Alpha, 1);
    client.WaitUntil([&] { return !windows->OpenedWindows().empty(); });
}

// Pulls the camera past its limits with one finger, watches it return after the release, then
// sends it between points by tag and by menu type.
TEST_F(LobbyView, ADragStopsAtTheMaxBoundsGlidesBackAndAMenuSendsTheCameraToItsPoint) {
    client.Boot();
    ShowCarrier();
    SkipIntro();
    // The base menu opened on no menu of its own; the hangar's point is where this drag starts.
    EXPECT_EQ(LobbyCamera()->Point()->Node().Name(), "PointDeck");
    AppController::Lobby()->ToLobbyMenu(BattleshipMenuType::Hangar, true);
    client.Run(1.5f);
    EXPECT_EQ(LobbyCamera()->Point()->Node().Name(), "PointHangar");
    EXPECT_NEAR(CameraAt().z, -20, 0.01f);
    // Along the carrier, below the interface's rows.
    const Vector2 from = {Screen::Area().Center().x, Screen::Height() * 0.45f};
    client.PressAt(from);
    // Twelve moves of 60 take the finger 720 down from its start. The camera would follow further,
    // but its height stops at 9.6.
    for (int step = 1; step <= 12; ++step)
        client.MoveTo(from + Vector2(0, -60.0f * step));
    EXPECT_EQ(LobbyCamera()->State(), MoveState::Drag);
    EXPECT_NEAR(CameraAt().y, 9.6f, 0.05f) << "held at the max bounds";
    // Released exactly where the last move ended, since 12 times 60 is 720, so the release adds no
    // movement of its own.
    client.ReleaseAt(from + Vector2(0, -720));
    // The way back takes 0.5 s, so it is sampled at 0.3 s and at 0.6 s. It ends at 5.1667, the
    // nearest edge of the lock bounds, not at the hangar point's own height of 4.5 where the drag
    // began.
    client.Run(0.3f);
    EXPECT_GT(CameraAt().y, 5.3f) << "still on its way back";
    client.Run(0.3f);
    EXPECT_NEAR(CameraAt().y, 5.1667f, 0.05f) << "back on the lock bounds after 0.5 s";
    EXPECT_EQ(LobbyCamera()->State(), MoveState::None);

    const Ref<SceneObject> battleship(&Lobby()->FindSubScene(BattleshipScene())->Node());
    // The tag is read from the point in the scene, so the test holds whatever tag the engines'
    // point carries.
    const TagConfigLink engines = battleship->Find("PointEngines")->GetComponent<BattleshipCameraPoint>()->Tag();
    AppController::Lobby()->ToLobbyMenu(engines, false);
    client.Run(1.5f);
    EXPECT_EQ(LobbyCamera()->Point()->Node().Name(), "PointEngines");
    client.Run(0.1f);
    // Going by menu type after going by tag: a tag left in the lobby's parameters would still name
    // the engines' point, so the test checks both that it is gone and that the camera reached the
    // hangar.
    AppController::Lobby()->ToLobbyMenu(BattleshipMenuType::Hangar, false);
    client.Run(1.5f);
    EXPECT_EQ(Lobby()->LobbyParameters()->CameraPointTag, ConfigId<TagConfig>()) << "the menu form clears the tag";
    EXPECT_EQ(LobbyCamera()->Point()->Node().Name(), "PointHangar");
    EXPECT_NEAR(CameraAt().y, 4.5f, 0.05f);
}

// Takes one account through three states of its stages: whole or for sale, wrecked by a raid and
// restored by a tap, then bought and repaired. The last part also checks who may start a repair
// and when the input comes back.
TEST_F(LobbyView, StagesShowTheirRaidUntilOneTapRestoresThemAndABoughtStageIsRepairedWithTheInputHeld) {
    client.Boot();
    ShowCarrier();
    SkipIntro();
    // A new account: a platform on stage 0 only, the others for sale.
    EXPECT_TRUE(Shown(Part(0, "Slot")));
    EXPECT_TRUE(AppController::Lobby()->GetPlatformSlot(0)->Platform());
    EXPECT_FALSE(Shown(Part(0, "RepairButton")));
    EXPECT_TRUE(Shown(Part(0, "Reactor/On")));
    for (int stage : {1, 2}) {
        EXPECT_TRUE(Stage(stage)->Locked()) << stage;
        EXPECT_FALSE(Shown(Part(stage, "Slot"))) << stage;
        EXPECT_TRUE(Shown(Part(stage, "RepairButton"))) << stage;
        EXPECT_TRUE(Shown(Part(stage, "Reactor/Off"))) << stage;
        EXPECT_FALSE(Shown(Part(stage, "Reactor/On"))) << stage;
    }

    // The new account's butler stopped at its start, and a raid counts only after that.
    client.Clock.Advance(TimeSpan::FromMinutes(1));
    client.Run(1);
    // The raid is applied to the server's model alone; the client learns of it by its own sync,
    // hence the wait on the stage.
    client.Server().Change(Uid(), [](Turn& turn) { Raids::Raid(turn, 1); });
    client.WaitUntil([&] { return Stage(0)->Destroyed; });
    EXPECT_TRUE(Stage(0)->DestroyObj) << "the wreck of its geometry";
    EXPECT_TRUE(Shown(Part(0, "TapRestore"))) << "the base menu is on top";
    EXPECT_TRUE(AppController::Lobby()->GetPlatformSlot(0)->IsPlatformDestroyed());
    client.Tap(Part(0, "TapRestore/Badge"));
    client.WaitUntil([&] { return !Stage(0)->Destroyed; });
    EXPECT_FALSE(Stage(0)->DestroyObj);
    EXPECT_FALSE(Shown(Part(0, "TapRestore")));
    EXPECT_FALSE(AppController::BattleLogs()->CheckPlatformDestroy(0)) << "restored for good";

    // Two layers of emptiness: the outer optional is filled when the shop answers at all, the
    // inner one has a value only if the purchase went through. Both are checked before going on.
    std::optional<IShopManager::Results> bought;
    AppController::Shop()->Buy(ResourceSystem::Load<ShopItemConfig>(ConfigUtils::IdOf("shop_items/StageTwoUnlock")),
                               {&owner, [&](const IShopManager::Results& answer) { bought = answer; }});
    client.WaitUntil([&] { return bought.has_value(); });
    ASSERT_TRUE(bought->has_value());
    EXPECT_FALSE(AppController::Carrier()->IsLocked(1)) << "the platform stands on the stage before the answer";
    // The unlock offer's window makes this call once its rewards are shown. A hard tutorial in the way holds the
    // repair until the end of a tutorial finds none left.
    const Ptr<ITutorialManager> tutorials = AppController::Tutorial().Lock();
    const Ptr<PrologueTutorial> hard = Make<PrologueTutorial>();
    hard->Prologue = false;
    hard->Hard = true;
    AppController::Set(Service::Of<ITutorialManager>(hard));
    AppController::Carrier()->RepairPlatform();
    client.Run(0.5f);
    EXPECT_FALSE(Stage(1)->Repairing());
    // A tutorial ends while Hard is still set, so the waiting repair must look, find one in the
    // way and go on waiting.
    hard->TutorialCompleted(nullptr);
    client.Step();
    EXPECT_FALSE(Stage(1)->Repairing()) << "another hard tutorial runs";
    hard->Hard = false;
    client.Step(3);
    EXPECT_FALSE(Stage(1)->Repairing()) << "it looks again only at a tutorial's end";
    hard->TutorialCompleted(nullptr);
    AppController::Set(Service::Of<ITutorialManager>(tutorials));
    client.Step();
    EXPECT_TRUE(Stage(1)->Repairing());
    EXPECT_TRUE(Shown(Part(1, "Slot")));
    EXPECT_FALSE(Shown(Part(1, "RepairButton")));
    EXPECT_FALSE(AppController::Input()->CanvasUIEnabled());
    EXPECT_TRUE(CameraController::MoveLocked());
    // Counted from the start of the repair: 1.8 s is before the reactor's 2 s, 2.2 s is after it
    // but before the input's 3 s, and 3.2 s is after both.
    client.Run(1.8f);
    EXPECT_FALSE(Shown(Part(1, "Reactor/On"))) << "the reactor waits 2 s";
    client.Run(0.4f);
    EXPECT_TRUE(Shown(Part(1, "Reactor/On")));
    EXPECT_FALSE(AppController::Input()->CanvasUIEnabled()) << "the input waits 3 s";
    client.Run(1);
    EXPECT_TRUE(AppController::Input()->CanvasUIEnabled());
    EXPECT_TRUE(AppController::Input()->BattleshipUIEnabled());
    EXPECT_FALSE(CameraController::MoveLocked());
    EXPECT_TRUE(AppController::Lobby()->GetPlatformSlot(1)->Platform());
}

// What one tap restored is restored on the server: the next run of the client finds the stage whole.
TEST_F(LobbyView, AStageThatATapRestoredIsStillWholeAfterARestart) {
    client.Boot();
    ShowCarrier();
    SkipIntro();
    client.Clock.Advance(TimeSpan::FromMinutes(1));
    client.Run(1);
    client.Server().Change(Uid(), [](Turn& turn) { Raids::Raid(turn, 1); });
    client.WaitUntil([&] { return Stage(0)->Destroyed; });
    client.Tap(Part(0, "TapRestore/Badge"));
    client.WaitUntil([&] { return !Stage(0)->Destroyed; });
    // The stage looks whole at the tap; the restart waits until the server holds the restoring chunk too, which a
    // slow machine's client may not yet have sent.
    client.WaitUntil([&] {
        bool stored = false;
        // Change serves here as a way to look at the server's model: the turn only searches the
        // account's chunks for the one that records a platform's destruction being dealt with, and
        // alters nothing.
        client.Server().Change(Uid(), [&](Turn& turn) {
            const auto& chunks = turn.Me().Model().Chunks.value();
            stored = std::ranges::find(chunks, ChunkType::PlatformDestroy, &Chunk::ChunkType) != chunks.end();
        });
        return stored;
    });
    Runner::RestartApp("a new run");
    client.WaitForRestart();
    ShowCarrier();
    // Time for a wreck to appear if the raid were still in force; the checks below are mostly for
    // things absent, and would pass too early without it.
    client.Run(1);
    EXPECT_FALSE(Stage(0)->Destroyed);
    EXPECT_FALSE(Stage(0)->DestroyObj);
    EXPECT_FALSE(Shown(Part(0, "TapRestore")));
    EXPECT_TRUE(Shown(Part(0, "Slot")));
}

// Lets the raid arrive while the chapters list is open, then goes back. The stage's state and its
// tap target are separate: the first follows the raid, the second also needs the play screen on
// top.
TEST_F(LobbyView, ARaidSeenFromAnotherScreenShowsItsTapTargetOnlyBackOnTheBaseMenu) {
    client.Boot();
    ShowCarrier();
    SkipIntro();
    client.Clock.Advance(TimeSpan::FromMinutes(1));
    client.Run(1);
    const Ref<IWindowManager> windows = AppController::Window();
    // Between two screens there may be no current screen or one without data yet; both count as
    // not being on the base menu, so the waits can poll through the change.
    const auto onBaseMenu = [&] {
        const Ref<ScreenBehaviour> screen = windows->CurrentScreen();
        return screen && screen->WindowData() && screen->WindowData()->Prefab == PlayWindow::Prefab();
    };
    OpenChapters();
    client.WaitUntil([&] { return !onBaseMenu(); });
    client.Server().Change(Uid(), [](Turn& turn) { Raids::Raid(turn, 1); });
    // Waits on the battle log, which holds the raid whichever view is up. The second that follows
    // gives the tap target time to show if it were going to.
    client.WaitUntil([&] { return AppController::BattleLogs()->CheckPlatformDestroy(0); });
    client.Run(1);
    EXPECT_FALSE(Shown(Part(0, "TapRestore")));

    client.Back();
    client.WaitUntil(onBaseMenu);
    ShowCarrier();
    client.Run(1);
    EXPECT_TRUE(Stage(0)->Destroyed);
    EXPECT_TRUE(Shown(Part(0, "TapRestore"))) << "the base menu is back on top";
}

// The raid's history goes on to the carrier's raid panel with the base menu still on top. The camera stands close to
// the stern there, and the stages' plates would stand as large as the panel, off the screen's edge and under the side
// column, as would the chest beside the panel with its time: they stand aside until the camera leaves, and come back
// with the base menu's own view.
TEST_F(LobbyView, TheRaidPanelSeenAfterARaidsHistoryHasNoStagePlatesOverIt) {
    client.Boot();
    ShowCarrier();
    SkipIntro();
    const Ref<SceneObject> plate = Part(0, "EditButton/Button");
    ASSERT_TRUE(Shown(plate)) << "the base menu shows the stage's plate";
    const Ref<BattleshipChestElement> place = client.Get<BattleshipChestElement>("Chest");
    ASSERT_TRUE(place);
    // The element exists before the chest it places does, so the instance has to be waited for
    // before its child can be looked up.
    client.WaitUntil([&] { return bool(place->Instance()); });
    const Ref<SceneObject> chest = place->Instance()->Find("Shown");
    ASSERT_TRUE(Shown(chest)) << "and the chest beside the carrier";
    const Ref<ButlerBuilding> butler = client.Get<ButlerBuilding>("Carrier/Butler");
    ASSERT_TRUE(butler);
    const Ref<SceneObject> butlerPlate = butler->Node().Find("Button");
    ASSERT_TRUE(Shown(butlerPlate)) << "and the butler's plate";
    client.Server().Change(Uid(), [](Turn& turn) { Raids::Raid(turn, 1); });
    client.WaitUntil([] { return !AppController::BattleLogs()->Defences().empty(); });
    // The history that the base menu opens by itself once a new pilot's first hour is over.
    AppController::Window()->OpenWindow(PrefabId(BattleLogManagerConfig::Instance()->BattleLogOpenRule->PrefabId()),
                                        nullptr, false, false);
    client.WaitUntil([&] { return client.CanTap("Frame/Body/Buttons/Continue"); });
    client.Tap("Frame/Body/Buttons/Continue");
    // Ends in the very frame where the menu type changes, so the butler's plate is checked at
    // once; the two seconds afterwards take in at least one of its refreshes, which must not bring
    // it back.
    client.WaitUntil(
        [&] { return Lobby()->Parameters().As<LobbySceneParameters>()->MenuType == BattleshipMenuType::Logs; });
    EXPECT_FALSE(Shown(butlerPlate)) << "the butler's plate leaves with the camera, not a second later";
    client.Run(2);
    // Asserted again after the wait: if the camera had already left the raid panel, the checks for
    // hidden plates would say nothing about it.
    ASSERT_EQ(Lobby()->Parameters().As<LobbySceneParameters>()->MenuType, BattleshipMenuType::Logs)
        << "the camera is on the raid panel";
    EXPECT_FALSE(Shown(plate));
    EXPECT_FALSE(Shown(Part(1, "UnlockButton/Button"))) << "nor the locked stage's";
    EXPECT_FALSE(Shown(chest)) << "nor the chest, whose time would run off the screen";
    EXPECT_FALSE(Shown(butlerPlate)) << "nor the butler's plate, after the next second's refresh";

    OpenChapters();
    // The plate is hidden by the raid panel already, so it is the change of screen that this
    // mostly waits for.
    client.WaitUntil([&] {
        return !Shown(plate) && AppController::Window()->CurrentScreen()->WindowData()->Prefab != PlayWindow::Prefab();
    });
    client.Run(1);
    client.Back();
    client.WaitUntil(
        [&] { return AppController::Window()->CurrentScreen()->WindowData()->Prefab == PlayWindow::Prefab(); });
    client.Run(2);
    EXPECT_NE(Lobby()->Parameters().As<LobbySceneParameters>()->MenuType, BattleshipMenuType::Logs);
    EXPECT_TRUE(Shown(plate)) << "back with the base menu's view";
    EXPECT_TRUE(Shown(butlerPlate));
    // The map's scene took the carrier's place, and the chest came back as a new one.
    client.WaitUntil([&] { return bool(place->Instance()); });
    EXPECT_TRUE(Shown(place->Instance()->Find("Shown")));
}

// Cuts a repair off by reloading one frame after it began, long before the 3 s at which it would
// free the input by itself.
TEST_F(LobbyView, ALeftLobbyGivesBackTheInputThatARepairHolds) {
    client.Boot();
    ShowCarrier();
    SkipIntro();
    std::optional<IShopManager::Results> bought;
    AppController::Shop()->Buy(ResourceSystem::Load<ShopItemConfig>(ConfigUtils::IdOf("shop_items/StageTwoUnlock")),
                               {&owner, [&](const IShopManager::Results& answer) { bought = answer; }});
    client.WaitUntil([&] { return bought.has_value(); });
    AppController::Carrier()->RepairPlatform();
    client.Step();
    // Without the input really held at this point, finding it free after the reload would prove
    // nothing.
    ASSERT_FALSE(AppController::Input()->CanvasUIEnabled());
    Reload();
    EXPECT_TRUE(AppController::Input()->CanvasUIEnabled()) << "the timers went with the lobby";
    EXPECT_TRUE(AppController::Input()->BattleshipUIEnabled());
    EXPECT_FALSE(CameraController::MoveLocked());
}

// Buys and asks for the repair while an empty view stands where the carrier was, so the request
// finds no stage to play on and must be made up for at the next ShowCarrier.
TEST_F(LobbyView, AStageBoughtWhileTheCarrierIsHiddenIsRepairedWhenItIsShownAgain) {
    client.Boot();
    ShowCarrier();
    SkipIntro();
    // Another screen's view, as the story map's, takes the carrier's place.
    Global::Launch(Lobby()->OpenSubScene({}, {}));
    client.Step(2);
    std::optional<IShopManager::Results> bought;
    AppController::Shop()->Buy(ResourceSystem::Load<ShopItemConfig>(ConfigUtils::IdOf("shop_items/StageTwoUnlock")),
                               {&owner, [&](const IShopManager::Results& answer) { bought = answer; }});
    client.WaitUntil([&] { return bought.has_value(); });
    AppController::Carrier()->RepairPlatform();
    client.Run(4);
    EXPECT_TRUE(AppController::Input()->CanvasUIEnabled()) << "nothing held while hidden";

    ShowCarrier();
    client.Step(2);
    EXPECT_TRUE(Stage(1)->Repairing()) << "the repair that it missed";
    EXPECT_TRUE(Shown(Part(1, "Slot")));
    EXPECT_FALSE(Shown(Part(1, "RepairButton")));
    // Past both of the repair's delays, 2 s for the reactor and 3 s for the input, counted from
    // the moment the carrier is shown again.
    client.Run(3.5f);
    EXPECT_TRUE(Shown(Part(1, "Reactor/On")));
    EXPECT_TRUE(AppController::Input()->CanvasUIEnabled());
}

// Pushes server states to a lobby already open and then reloads it, to tell a notice that is given
// once from one that returns. The carrier's view plays no part, so it is not shown.
TEST_F(LobbyView, AStopWarningShowsItsWindowOnceAndAForcedUpdateBlocksPlay) {
    client.Boot();
    client.Server().AnnounceMaintenance(static_cast<int32_t>(ServerState::StopWarning), TimeSpan::FromHours(1),
                                        TimeSpan::FromHours(1));
    client.WaitUntil([&] { return AppController::ServerStatus()->Status().State == ServerState::StopWarning; });
    // The window is due 1.5 s after the status arrives: 1.3 s is too early, and 0.4 s more makes
    // 1.7 s.
    client.Run(1.3f);
    EXPECT_FALSE(Lobby()->TechWindow()) << "1.5 s later";
    client.Run(0.4f);
    ASSERT_TRUE(Lobby()->TechWindow());
    // Each load is given 2 s, more than the window's delay of 1.5 s, so one that came again would
    // be seen.
    for (int load = 0; load < 2; ++load) {
        Reload();
        client.Run(2);
        EXPECT_FALSE(Lobby()->TechWindow()) << "not on load " << load + 1;
    }

    client.Server().AnnounceVersion("99.0", true);
    client.WaitUntil([&] { return AppController::ServerStatus()->Status().IsForceNewVersion(); });
    client.Run(2);
    ASSERT_TRUE(Lobby()->GetUpdateWindow());
    EXPECT_FALSE(client.CanTap("LAUNCH")) << "the hard update takes every tap";
    Reload();
    client.Run(2);
    EXPECT_TRUE(Lobby()->GetUpdateWindow()) << "and comes back on every load";

    // A load that shows the works warning still shows the update beside it.
    client.Server().AnnounceMaintenance(static_cast<int32_t>(ServerState::StopWaiting), TimeSpan::FromHours(1),
                                        TimeSpan::FromHours(1));
    client.WaitUntil([&] { return AppController::ServerStatus()->Status().State == ServerState::StopWaiting; });
    Reload();
    client.Run(2);
    EXPECT_TRUE(Lobby()->TechWindow());
    EXPECT_TRUE(Lobby()->GetUpdateWindow()) << "with the works warning";
    client.ChecksMirror = false;
}

// Two locks on clicks, each interrupted before its usual end: the intro's by a reload, the pinch's
// by a change of the camera's space.
TEST_F(LobbyView, AnIntroCutShortByALoadGivesBackItsLockAndAPinchCutShortByASwitchItsOwn) {
    client.PlaysLobbyIntro = true;
    client.Boot();
    ShowCarrier();
    client.Step(3);
    ASSERT_TRUE(BattleshipSubScene::AnimationPlaying());
    Reload();
    EXPECT_FALSE(BattleshipSubScene::AnimationPlaying());
    EXPECT_TRUE(AppController::Input()->CanClick()) << "the start lock went with the intro";

    ShowCarrier();
    SkipIntro();
    const Vector2 middle = Screen::Area().Center();
    // Two fingers, numbered 0 and 1, go down 160 apart on either side of the centre; together they
    // put the camera in its zoom state, which locks clicks.
    client.PressAt(middle - Vector2(80, 0), 0);
    client.PressAt(middle + Vector2(80, 0), 1);
    client.Step();
    ASSERT_EQ(LobbyCamera()->GetInputState(), InputState::Zoom);
    EXPECT_FALSE(AppController::Input()->CanClick());
    // The view switches as the fingers leave the screen.
    Global::Launch(LobbyCamera()->SetSpace(LobbyCamera()->Point()->Space(), false));
    Input::Get().FeedCancel();
    client.Step(2);
    EXPECT_EQ(LobbyCamera()->GetInputState(), InputState::None);
    EXPECT_TRUE(AppController::Input()->CanClick()) << "the switch released the zoom's lock";
}

// Watches two event components of the carrier through one whole pass and into a second, then hides
// the view and checks that both fall silent.
TEST_F(LobbyView, TheLauncherShowsItsPatrolNowAndThenAndTheSpawnerItsBeaconsWhileTheCarrierIsShown) {
    client.Boot();
    ShowCarrier();
    SkipIntro();
    const Ref<SceneObject> battleship(&Lobby()->FindSubScene(BattleshipScene())->Node());
    const Ref<EventLauncher> launcher = battleship->GetComponent<EventLauncher>();
    const Ref<EventSpawner> spawner = battleship->Find("Carrier")->GetComponent<EventSpawner>();
    ASSERT_EQ(spawner->Instances().size(), 1u);
    EXPECT_TRUE(spawner->Instances()[0]->IsActive());
    EXPECT_TRUE(launcher->Running()) << "started by the activation";
    client.WaitUntil([&] { return static_cast<bool>(launcher->Instance()); }, 25);
    const Ref<SceneObject> patrol = launcher->Instance();
    // A Ref turns false once its object is destroyed, so the local copy can be waited on to learn
    // when the patrol has gone.
    client.WaitUntil([&] { return !patrol; }, 6);
    EXPECT_FALSE(launcher->Instance()) << "gone once its pass ended";
    // A second pass shows that the launcher repeats, and also leaves a patrol in flight, so that
    // hiding the view has something to take away.
    client.WaitUntil([&] { return static_cast<bool>(launcher->Instance()); }, 25);

    Global::Launch(Lobby()->OpenSubScene({}, {}));
    client.Step(2);
    EXPECT_FALSE(launcher->Instance()) << "taken away with the view";
    EXPECT_FALSE(launcher->Running());
    EXPECT_FALSE(spawner->Instances()[0]->IsActive());
}

// Raises a shield of 90 s on the server and follows its label on the client from first appearance
// to end.
TEST_F(LobbyView, APushedShieldShowsItsTimerAtOnceCountsDownAndGoesAtItsEnd) {
    client.Boot();
    ShowCarrier();
    SkipIntro();
    const Ref<SceneObject> carrier(&AppController::Lobby()->Battleship()->Node());
    const Ref<SceneObject> timer = carrier->Find("ShieldTimer");
    const Ref<Label> text = timer->Find("Text")->GetComponent<Label>();
    EXPECT_FALSE(timer->IsActive()) << "a new account has no shield";
    client.Server().Change(Uid(), [](Turn& turn) { Raids::RaiseShield(turn, TimeSpan::FromSeconds(90)); });
    client.WaitUntil([&] { return timer->IsActive(); });
    EXPECT_TRUE(carrier->Find("Shield")->IsActive());
    const std::string first = text->Text();
    EXPECT_FALSE(first.empty());
    // Slightly over two seconds, so a label that changes by the second must have changed whatever
    // fraction it started on.
    client.Run(2.05f);
    EXPECT_NE(text->Text(), first) << "it counts down by the second";
    // Together with the 2.05 s above this makes just over 92 s, past the shield's 90.
    client.Run(90);
    EXPECT_FALSE(timer->IsActive()) << "gone at the end";
    EXPECT_FALSE(carrier->Find("Shield")->IsActive());
}

// Feeds previews of a platform to stage 0 and compares the slot's object before and after: the
// same object means it was kept, another means it was rebuilt.
TEST_F(LobbyView, AStageIsRebuiltOnlyWhenItsPlatformChangesAndAWreckedOneShowsAWreckAtEveryTurret) {
    client.Boot();
    ShowCarrier();
    SkipIntro();
    const Ref<LobbyManager> lobby = AppController::Lobby();
    const Ref<PlatformSlot> slot = lobby->GetPlatformSlot(0);
    const Ptr<IPlatformData> owned = AppController::Platform()->Platforms().front();
    // Copies the owned platform's geometry and stats and varies the turrets alone, so a rebuild
    // can be put down to them. The id is invalid in each, which shows that the comparison does not
    // rest on it.
    const auto platform = [&](std::vector<Ptr<TurretConfig>> turrets) {
        return Make<PlatformData>(PlatformId::Invalid, owned->Geometry(), owned->Stats(), std::move(turrets), 1, 0);
    };
    const Ptr<TurretConfig> bolt = Turret("Bolt");
    const Ref<SceneObject> before = slot->Platform();
    // Three empty positions match what a new account's platform has, so nothing differs and the
    // object must stay.
    lobby->SetStagePreview(0, platform({nullptr, nullptr, nullptr}).Get());
    EXPECT_EQ(slot->Platform(), before) << "the same platform, kept";

    // One entry for three positions: position 0 gets the turret, 1 and 2 stay empty. The list of
    // four further down fills all three and its fourth entry has nowhere to go.
    lobby->SetStagePreview(0, platform({bolt}).Get());
    ASSERT_NE(slot->Platform(), before) << "a turret changed: rebuilt";
    ASSERT_EQ(slot->Turrets().size(), 3u);
    EXPECT_EQ(slot->Turrets()[0]->Config, bolt);
    EXPECT_TRUE(slot->Turrets()[0]->Turret());
    EXPECT_FALSE(slot->Turrets()[1]->Turret()) << "a shorter list leaves the rest empty";
    EXPECT_TRUE(slot->Turrets()[0]->Weapon()->Paused()) << "nothing fights in the lobby";

    lobby->SetStagePreview(0, platform({bolt, bolt, bolt, bolt}).Get());
    EXPECT_TRUE(slot->Turrets()[2]->Turret()) << "a longer one ignores the extra entry";

    client.Clock.Advance(TimeSpan::FromMinutes(1));
    client.Run(1);
    client.Server().Change(Uid(), [](Turn& turn) { Raids::Raid(turn, 1); });
    client.WaitUntil([&] { return Stage(0)->Destroyed; });
    // Position 1 is left empty between two turrets, to tell a wreck put at each turret from one
    // put at each position.
    lobby->SetStagePreview(0, platform({bolt, nullptr, bolt}).Get());
    ASSERT_TRUE(slot->IsPlatformDestroyed());
    // Read after the preview, since a rebuild may replace the turret slots seen before it.
    const std::vector<Ref<TurretSlot>> turrets = slot->Turrets();
    EXPECT_FALSE(turrets[0]->Node().IsActive()) << "the turret is hidden";
    EXPECT_TRUE(turrets[0]->Wreck()) << "and a wreck stands in its place";
    EXPECT_FALSE(turrets[1]->Wreck()) << "an empty position has none";
    EXPECT_TRUE(turrets[2]->Wreck());
}

// Measures an idle lobby, so windows, fades and camera moves must be over first; SkipIntro and
// three more seconds see to that.
TEST_F(LobbyView, ALobbyAtRestAllocatesNothingAndRebuildsNoLayout) {
    client.Boot();
    ShowCarrier();
    SkipIntro();
    client.Run(3);
    // The frames alone, without the driver's own work between them.
    client.GetWorld().Step(1 / 60.0f);
    const int64_t rebuilds = CanvasSystem::Get().RebuildCount();
    // Thirty frames at 1/60 s, half a second of the game; a single allocation or layout rebuild in
    // any of them fails the test.
    const size_t allocations = AllocationsOf([&] {
        for (int frame = 0; frame < 30; ++frame)
            client.GetWorld().Step(1 / 60.0f);
    });
    EXPECT_EQ(allocations, 0u);
    EXPECT_EQ(CanvasSystem::Get().RebuildCount(), rebuilds);
}

// A quit goes at the end of its frame, with the launcher waiting for its next pass: the game shuts down as the
// device's loop ends, with nothing left to reach a manager that has gone.
TEST_F(LobbyView, TheGameShutsDownCleanlyWhenItQuitsWhileTheLauncherWaits) {
    client.Boot();
    ShowCarrier();
    SkipIntro();
    const Ref<SceneObject> battleship(&Lobby()->FindSubScene(BattleshipScene())->Node());
    const Ref<EventLauncher> launcher = battleship->GetComponent<EventLauncher>();
    // The launcher has to be waiting when the quit comes, or the test would not cover the case it
    // is for.
    ASSERT_TRUE(launcher->Running());
    client.Run(2);
    Runner::Exit();
    // Exit only asks for the quit; the frame stepped here carries it out, and the launcher is
    // still running afterwards.
    client.Step();
    EXPECT_TRUE(World::Current().HasQuit());
    EXPECT_TRUE(launcher->Running()) << "the shut-down meets it waiting";
}

} // namespace
} // namespace corvane

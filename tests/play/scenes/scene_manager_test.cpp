/*
 * Moves a running client between the lobby and battles and checks the order in which the scene
 * manager tells of it, what happens when one load replaces another, how the lobby keeps its
 * sub-scenes, and which bundles a battle takes along. The tests write the manager's events to a
 * trace or a counter, and let the driver run frames until the lobby or a battle stands. The
 * replaced loads depend on timing: the second is asked for once the first one's new controller can
 * be seen, and before that load has ended.
 */
#include "game/presentation/scenes/scene_manager.h"

#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"
#include "game/ground/app/app_controller.h"
#include "game/ground/app/loop/global.h"
#include "game/ground/app/runner.h"
#include "game/ground/scenes/i_loadscreen_manager.h"
#include "game/ground/scenes/i_scene_manager.h"
#include "game/ground/scenes/scene_manager_config.h"
#include "game/ground/windows/i_window_manager.h"
#include "game/model/battle/gameplay_manager.h"
#include "game/model/modes/i_mode_manager.h"
#include "game/model/modes/mode_config.h"
#include "game/presentation/scenes/scene_controller.h"
#include "game/presentation/screens/lobby/play_window.h"
#include "support/client/client_driver.h"
#include "support/client/story_progress.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

ConfigId<SceneConfig> Lobby() {
    return SceneManagerConfig::Instance()->LobbyScene.Id();
}

// The null check covers the time before the scene manager exists. The loading screen must have
// gone too, since a load may reach the lobby's id while it still stands.
bool IsInLobby() {
    const Ref<ISceneManager> scenes = AppController::Scene();
    return scenes && scenes->SceneId() == Lobby() && !AppController::Loading()->Active();
}

// Matches a part of the path and returns the first hit, so the name must be distinctive: Lobby
// alone would also fit LobbyHangar. An unknown name gives an empty id.
ConfigId<SceneConfig> Known(std::string_view name) {
    for (const SceneConfigLink& link : *SceneManagerConfig::Instance()->KnownScenes) {
        if (link.Load()->Link.Path().find(name) != std::string::npos)
            return link.Id();
    }
    return {};
}

TEST(SceneManager, TheFirstLobbyLoadRunsWhatWaitedForItBeforeTheBootSceneGoes) {
    ClientDriver client;
    client.Launch();
    // Stops as soon as the manager is there, with the lobby's first load still ahead; after a full
    // Boot the listeners below would come too late for it.
    client.WaitUntil([] { return AppController::Scene() != nullptr; });
    Object owner;
    std::vector<std::string> trace;
    const Ref<ISceneManager> scenes = AppController::Scene();
    scenes->SceneClearEvent.Add(&owner,
                                [&](ConfigId<SceneConfig> left) { trace.push_back(Args("clear {0}", left.Id)); });
    scenes->RunOnLobbyFirstLoad(
        {&owner, [&] { trace.push_back("first in " + World::Current().ActiveScene()->Name()); }});
    client.WaitUntil(&IsInLobby);
    // The callback runs while the boot scene is still the active one. The clear event that follows
    // gives the id 0 for that scene, which is not one of the configured ones.
    EXPECT_EQ(trace, (std::vector<std::string>{"first in Preloader", "clear 0"}));

    // With the first load over, the callback runs within the call itself: no frame passes before
    // the trace is read.
    scenes->RunOnLobbyFirstLoad({&owner, [&] { trace.push_back("later"); }});
    EXPECT_EQ(trace.back(), "later");
}

TEST(SceneManager, AReloadGoesThroughTheEmptySceneBackToTheLobbyAndItsBaseMenu) {
    ClientDriver client;
    client.Boot();
    Object owner;
    const Ref<ISceneManager> scenes = AppController::Scene();
    const Ref<SceneController> before = scenes->Controller();
    std::vector<std::string> trace;
    // Progress is read inside the event, so the trace tells how far the load counts itself at that
    // moment: a quarter.
    scenes->BeforeSceneLoadEvent.Add(
        &owner, [&] { trace.push_back(Args("before {0}", AppController::Scene().As<SceneManager>()->Progress())); });
    scenes->SceneClearEvent.Add(&owner, [&](ConfigId<SceneConfig> left) {
        trace.push_back(
            Args("clear {0} in {1}", left == Lobby() ? "lobby" : "?", World::Current().ActiveScene()->Name()));
    });
    scenes->SceneReadyEvent.Add(&owner, [&](SceneController&) { trace.push_back("ready"); });
    bool called = false;
    scenes->Reload(nullptr, {&owner, [&] { called = true; }});
    // Asked before any frame has passed. Reload puts the loading screen up itself, which also
    // keeps the wait below from ending at once in the old lobby.
    EXPECT_TRUE(AppController::Loading()->Active());
    client.WaitUntil(&IsInLobby);
    client.Run(0.5f);

    EXPECT_EQ(trace, (std::vector<std::string>{"before 0.25", "clear lobby in Empty", "ready"}));
    EXPECT_TRUE(called);
    // A Ref goes null with its object, so this shows that the old lobby's controller was destroyed
    // and not kept for the new scene.
    EXPECT_FALSE(before);
    EXPECT_EQ(AppController::Window()->CurrentScreen()->WindowData()->Prefab, PlayWindow::Prefab());
}

// A second load begun while the first readies its scene replaces it: the first ends where it finds its scene gone,
// without taking down the loading screen that the second stands behind, and only the second's scene is announced.
TEST(SceneManager, ALoadReplacedWhileItsSceneReadiesLeavesTheLoadingScreenToTheLoadThatReplacedIt) {
    ClientDriver client;
    client.Boot();
    Object owner;
    const Ref<ISceneManager> scenes = AppController::Scene();
    int ready = 0;
    scenes->SceneReadyEvent.Add(&owner, [&](SceneController&) { ++ready; });
    int ended = 0;
    const Ref<SceneController> before = scenes->Controller();
    scenes->Reload(nullptr, {&owner, [&] { ++ended; }});
    // The new scene's controller is there and its preload done.
    client.WaitUntil([&] {
        // The manager may still give the old controller, or none, so it is compared with the one
        // noted before the reload.
        const Ref<SceneController> now = scenes->Controller();
        return now && now != before && scenes.As<SceneManager>()->Progress() >= 1;
    });
    bool second = false;
    scenes->LoadLobbyScene(nullptr, {&owner, [&] { second = true; }});
    bool shown = true;
    // Stepped by hand, since the loading screen has to be looked at after each frame; the count
    // bounds a load that never ends.
    for (int frame = 0; frame < 2000 && !second; ++frame) {
        client.Step();
        // The frame that completes the second load is let off, as the screen may go in it. Once
        // false, shown stays false.
        shown = shown && (second || AppController::Loading()->Active());
    }
    ASSERT_TRUE(second);
    EXPECT_TRUE(shown) << "the loading screen went before the second load's scene was ready";
    client.WaitUntil(&IsInLobby);
    client.Run(0.5f);
    EXPECT_EQ(ready, 1);
    EXPECT_EQ(ended, 1) << "the first load's end is still told";
    EXPECT_EQ(AppController::Window()->CurrentScreen()->WindowData()->Prefab, PlayWindow::Prefab());
}

// A second load begun while the first still loads its scene's sub-scenes replaces it: the first loads no more of them
// into the scene that went, and the lobby that the second makes holds its own, once each.
TEST(SceneManager, ALoadReplacedWhileItsSubScenesLoadLeavesThemToTheLoadThatReplacedIt) {
    ClientDriver client;
    client.Boot();
    Object owner;
    const Ref<ISceneManager> scenes = AppController::Scene();
    const Ref<SceneController> before = scenes->Controller();
    scenes->Reload(nullptr, {});
    // The new scene's controller is there as soon as its scene is, and it goes on to load its sub-scenes.
    client.WaitUntil([&] {
        const Ref<SceneController> now = scenes->Controller();
        return now && now != before;
    });
    const Ref<SceneController> replaced = scenes->Controller();
    // Makes sure that the replacement comes in time: with the hangar already loaded, the first
    // load would have little left to leave undone.
    ASSERT_FALSE(replaced->FindSubScene(Known("LobbyHangar"))) << "its sub-scenes are still to come";
    bool second = false;
    scenes->LoadLobbyScene(nullptr, {&owner, [&] { second = true; }});
    client.WaitUntil([&] { return second; });
    client.WaitUntil(&IsInLobby);
    client.Run(0.5f);
    EXPECT_FALSE(client.Lines.Has("unavailable"));
    const Ref<SceneController> lobby = scenes->Controller();
    ASSERT_TRUE(lobby);
    EXPECT_TRUE(lobby->FindSubScene(Known("LobbyBattleship")));
    EXPECT_TRUE(lobby->FindSubScene(Known("LobbyHangar")));
    EXPECT_EQ(client.GetWorld().Scenes().size(), 3u) << "the lobby and its two sub-scenes, and nothing of the first";
}

TEST(SceneManager, TheLobbyLoadsItsSubScenesHiddenAndShowsOneAtATime) {
    ClientDriver client;
    client.Boot();
    const Ref<SceneController> lobby = AppController::Scene()->Controller();
    const ConfigId<SceneConfig> battleship = Known("LobbyBattleship"), hangar = Known("LobbyHangar");
    const Ref<SubScene> ship = lobby->FindSubScene(battleship);
    ASSERT_TRUE(ship);
    ASSERT_TRUE(lobby->FindSubScene(hangar));
    // The play screen shows the carrier beneath it; the hangar's view stays hidden.
    EXPECT_TRUE(ship->Node().IsActive());
    EXPECT_FALSE(lobby->FindSubScene(hangar)->Node().IsActive());
    EXPECT_EQ(ship->Scene(), lobby);
    EXPECT_EQ(ship->SceneId(), battleship);

    // Each answer is added, so back() is the latest one. A call that gave no answer would leave
    // the earlier scene there.
    std::vector<Ref<SubScene>> given;
    const auto open = [&](ConfigId<SceneConfig> id) {
        Global::Launch(lobby->OpenSubScene(id, {Owner::None(), [&](Ref<SubScene> scene) { given.push_back(scene); }}));
        client.Step();
    };
    open(battleship);
    EXPECT_EQ(given.back(), ship);
    EXPECT_TRUE(ship->Node().IsActive());
    EXPECT_FALSE(lobby->FindSubScene(hangar)->Node().IsActive());
    // Still the lobby and its two sub-scenes: opening one shows the scene already loaded and loads
    // no second copy.
    EXPECT_EQ(client.GetWorld().Scenes().size(), 3u);

    int activations = 0;
    Object owner;
    ship->ActivateEvent.Add(&owner, [&] { ++activations; });
    Global::Launch(lobby->ActivateCurrentScene(false));
    client.WaitUntil([&] { return activations > 0; });
    // Leaves time for a second activation to show itself before the count is checked.
    client.Run(0.5f);
    EXPECT_EQ(activations, 1);

    // An empty id opens nothing: the callback is still called, with null, and the sub-scene shown
    // until then is hidden.
    open({});
    EXPECT_EQ(given.back(), nullptr);
    EXPECT_FALSE(ship->Node().IsActive());
}

// The sample game's battles name no bundles of their own, and their loads find that said for every mode and point.
TEST(SceneManager, TheSampleGamesBattlesFindNoBundlesOfTheirOwnAndWarnOfNoMissingList) {
    ClientDriver client;
    client.Boot();
    // Stays empty until the callback answers, so that a refused start, which is false, is told
    // apart from no answer yet.
    std::optional<bool> started;
    AppController::Mode()->StartMission(
        {.Mode = ConfigId<ModeConfig>(StoryId().Id), .Point = 1, .Complexity = MissionComplexity::Easy}, std::nullopt,
        {Owner::None(), [&](bool ok, uint64_t) { started = ok; }});
    client.WaitUntil([&] { return started.has_value(); });
    ASSERT_TRUE(*started);
    const Ref<GameplayManager> gameplay = AppController::Gameplay();
    client.WaitUntil([&] { return gameplay->Data() && gameplay->Data()->State == GameplayState::Started; });
    EXPECT_EQ(client.Lines.Count("== null"), 0);
    const SceneManagerConfig& config = *SceneManagerConfig::Instance();
    EXPECT_EQ(config.GetRequiredBundles(ConfigId<ModeConfig>(StoryId().Id), 1), std::vector<std::string>{});
}

// The battle scene takes, besides its own bundles, those that the scene manager's config names for the battle's mode
// point: they are loaded with the scene and not let go of on the way in.
TEST(SceneManager, ABattleAtAPointThatNamesABundleOfItsOwnLoadsItWithTheBattleScene) {
    ClientDriver client;
    // Point 1 is completed in advance, so that the story's second point can be flown.
    client.ServerSetup.ShapeNewAccount = [](ServerData& model) { CompletedUpTo(model, 1, ClientDriver::Epoch); };
    client.Boot();
    const ConfigId<ModeConfig> story(StoryId().Id);
    ModePointPacks second;
    // Both ends of the range count: from 2 to 2 covers point 2 alone, and point 1 finds no entry.
    second.StartPoint = 2;
    second.EndPoint = 2;
    second.Bundles = std::vector<std::string>{"lobby"};
    // Replaces the packs in the running client's config, after Boot has read it. The lobby's
    // bundle is already loaded when a battle starts from there, so whether the battle keeps it can
    // be told from the log.
    SceneManagerConfig::Instance()->Packs = std::vector<std::optional<ModePacks>>{
        ModePacks{.Modes = std::vector{ModeConfigLink(story)},
                  .PacksAndBundles = std::vector<std::optional<ModePointPacks>>{second}}};
    const Ref<SceneManager> scenes = AppController::Scene().As<SceneManager>();
    const Ptr<SceneConfig> battle = SceneManagerConfig::Instance()->GameScene.Load();
    const Ref<GameplayManager> gameplay = AppController::Gameplay();
    const auto fly = [&](int32_t point) {
        std::optional<bool> started;
        AppController::Mode()->StartMission({.Mode = story, .Point = point, .Complexity = MissionComplexity::Easy},
                                            std::nullopt, {Owner::None(), [&](bool ok, uint64_t) { started = ok; }});
        client.WaitUntil([&] { return started.has_value(); });
        ASSERT_TRUE(*started);
        client.WaitUntil([&] { return gameplay->Data() && gameplay->Data()->State == GameplayState::Started; });
    };
    // The scene config asked about stays the same; the answer changes with the point of the battle
    // in play, so it has to be asked while that battle runs.
    const auto named = [&] {
        const std::vector<std::string> bundles = scenes->GetBundlesForScene(battle);
        return std::ranges::find(bundles, "lobby") != bundles.end();
    };
    // Counts over the whole log, so it means something only against the number noted before a
    // flight.
    const auto lobbyLetGo = [&] { return client.Lines.Count("Bundle 'lobby' unloaded."); };
    const auto leave = [&] {
        // Each battle must end in the lobby before the next one starts, so that the lobby's bundle
        // is loaded again and can be let go of again.
        gameplay->MissionFailWithoutDelay(true, false);
        client.WaitUntil(&IsInLobby, 30);
    };

    int before = lobbyLetGo();
    fly(2);
    EXPECT_EQ(lobbyLetGo(), before) << "the point's bundle stays for its battle";
    EXPECT_TRUE(named());
    leave();

    before = lobbyLetGo();
    fly(1);
    EXPECT_EQ(lobbyLetGo(), before + 1) << "a point that names none has only the battle scene's own";
    EXPECT_FALSE(named());
    leave();
    EXPECT_FALSE(named()) << "no battle, no point";
}

} // namespace
} // namespace corvane

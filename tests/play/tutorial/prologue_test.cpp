#include "engine/scene/world.h"
#include "game/ground/app/app_controller.h"
#include "game/ground/app/container/app_container_holder.h"
#include "game/ground/app/container/container.h"
#include "game/ground/connection/data/server_data.h"
#include "game/ground/connection/requests/cheat_request_factory.h"
#include "game/ground/connection/session/i_connection_manager.h"
#include "game/ground/engine_utils/camera/game_camera.h"
#include "game/ground/scenes/i_scene_manager.h"
#include "game/ground/windows/i_window_manager.h"
#include "game/ground/windows/screen_behaviour.h"
#include "game/model/battle/combat/body.h"
#include "game/model/battle/controller/gameplay_data.h"
#include "game/model/battle/controller/i_gameplay_context.h"
#include "game/model/battle/controller/i_gameplay_systems.h"
#include "game/model/battle/gameplay_manager.h"
#include "game/model/battle/weapons/bullet.h"
#include "game/model/economy/currency/currency_config.h"
#include "game/model/mechanics/mechanic_config.h"
#include "game/model/missions/stage_controller.h"
#include "game/model/missions/stage_zones.h"
#include "game/model/modes/i_mode_manager.h"
#include "game/model/modes/mode_config.h"
#include "game/presentation/scenes/game_scene.h"
#include "game/presentation/scenes/lobby_scene.h"
#include "game/presentation/screens/briefing/briefing_window.h"
#include "game/presentation/screens/lobby/play_window.h"
#include "game/presentation/screens/map/story_map_nodes.h"
#include "game/presentation/screens/map/story_map_presenter.h"
#include "game/presentation/tutorial/tutorial_manager.h"
#include "game/presentation/tutorial/tutorial_registrator.h"
#include "support/client/battle_watch.h"
#include "support/client/client_driver.h"
#include "support/client/story_progress.h"
#include "support/hands.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace corvane {
namespace {

Ref<TutorialManager> Tutorials() {
    return AppController::Tutorial().As<TutorialManager>();
}

bool InBattle() {
    return !World::Current().FindComponents<GameScene>().empty();
}

bool InLobby() {
    return !World::Current().FindComponents<LobbyScene>().empty();
}

Ref<StageController> Stage() {
    const auto stages = World::Current().FindComponents<StageController>();
    return stages.empty() ? nullptr : stages.front();
}

std::string ActiveName() {
    const Ptr<TutorialConfig> active = Tutorials()->ActiveConfig();
    return active ? active->Name : "";
}

// Every start during the prologue flies its battle again, so a fresh login is not the state that the client held.
void Play(ClientDriver& client) {
    client.Options.Settings.erase("Debug.SkipTutorial");
    client.ChecksMirror = false;
}

// A new player goes from the start straight into the story's first battle, which holds at its tutorial zone until
// the ship has been steered; the lobby is not seen on the way.
TEST(Prologue, ANewPlayerFliesTheFirstPointAndTheStageWaitsForTheSteeringStep) {
    ClientDriver client;
    Play(client);
    client.Boot();
    client.WaitUntil(InBattle);
    EXPECT_TRUE(client.Lines.Has("Starting start tutorial mode."));
    EXPECT_FALSE(client.Lines.Has("Scene is LobbyScene"));
    EXPECT_TRUE(Tutorials()->IsPrologue());
    client.WaitUntil([] { return ActiveName() == "Steering"; });

    client.WaitUntil([] { return Stage() && dynamic_cast<StageZoneTutorial*>(Stage()->CurrentZone()); });
    client.Run(8);
    EXPECT_TRUE(dynamic_cast<StageZoneTutorial*>(Stage()->CurrentZone())) << "the zone holds the stage";
    EXPECT_TRUE(Hands::Sees("Swipe to steer your ship")) << "the held stage says what it waits for";

    client.DragAt({360, 900}, {0, -300}, 20);
    client.WaitUntil([] { return ActiveName().empty(); });
    EXPECT_TRUE(client.Lines.Has("TUTORIAL CLOSE: Steering"));
    client.WaitUntil([] { return !dynamic_cast<StageZoneTutorial*>(Stage()->CurrentZone()); });
}

// The player's shots on the screen.
int PlayerShotsOnScreen() {
    const Rect screen = GameCamera::ScreenRect();
    int shots = 0;
    for (const Ref<Bullet>& bullet : World::Current().FindComponents<Bullet>())
        if (bullet->Node().IsActiveInHierarchy() && bullet->Body() && !bullet->Body()->IsDead() &&
            bullet->Body()->BodyLayerDefault == BodyLayer::LocalPlayerBullets &&
            screen.Contains(bullet->Node().Position().XY()))
            ++shots;
    return shots;
}

// The first battle shows off the fight before it asks for anything: within its first five seconds a wave is on the
// screen, the ship's guns fire on it, and one of it falls, while the steering step has only begun.
TEST(Prologue, TheFirstBattleOpensWithAWaveThatTheShipsGunsShootDown) {
    ClientDriver client;
    Play(client);
    client.Boot();
    const Ref<GameplayManager> gameplay = AppController::Gameplay();
    client.WaitUntil([&] { return gameplay->Data() && gameplay->Data()->State == GameplayState::Started; });
    const Ref<IGameplayScoreSystem> score = gameplay->Context()->Score();
    int enemies = 0;
    int shots = 0;
    for (int frame = 0; frame < 5 * 60 && (score->Kills() == 0 || enemies < 3); ++frame) {
        client.Step();
        enemies = std::max(enemies, CountOnScreen().Enemies);
        shots = std::max(shots, PlayerShotsOnScreen());
    }
    EXPECT_GE(enemies, 3) << "a wave on the screen at once";
    EXPECT_GE(shots, 2) << "the ship's guns fire";
    EXPECT_GE(score->Kills(), 1) << "an enemy of the wave falls";
    EXPECT_EQ(ActiveName(), "Steering") << "the steering step waits meanwhile, and nothing else is asked";
}

// A start that the server refuses leaves the player in the lobby rather than on the boot scene.
TEST(Prologue, ARefusedPrologueMissionOpensTheLobby) {
    ClientDriver client;
    Play(client);
    client.ServerSetup.ShapeNewAccount = [](ServerData& model) {
        const ResourceId energy(CurrencyManagerConfig::Instance()->EnergyCurrency.Id().Id);
        for (ServerData::Currency& currency : *model.currencies)
            if (currency.config == energy)
                currency.count = 0;
    };
    client.Boot();
    client.WaitUntil(InLobby);
    EXPECT_TRUE(client.Lines.Has("Starting start tutorial mode."));
    EXPECT_FALSE(InBattle());
    // The prologue has no base menu: the lobby shows the story map, where the point can be tried again.
    client.WaitUntil([] {
        const Ref<ScreenBehaviour> screen = AppController::Window()->CurrentScreen();
        return screen && dynamic_cast<StoryMapWindow*>(screen.Get()) != nullptr;
    });
}

// A client killed during the steering step flies the first point again, with the step, when it starts next.
TEST(Prologue, AClientKilledInTheSteeringStepStartsItAgain) {
    const TempDir device;
    {
        ClientDriver client(device.Path());
        Play(client);
        client.Boot();
        client.WaitUntil([] { return ActiveName() == "Steering"; });
    }
    ClientDriver client(device.Path());
    Play(client);
    client.Boot();
    client.WaitUntil(InBattle);
    client.WaitUntil([] { return ActiveName() == "Steering"; });
    client.DragAt({360, 900}, {0, -300}, 20);
    client.WaitUntil([] { return ActiveName().empty(); });
}

// A client killed after the steering step, before the battle ended, flies the first point again without the step,
// and the zone lets the stage go on.
TEST(Prologue, AClientKilledAfterTheSteeringStepIsNotHeldByTheZone) {
    const TempDir device;
    {
        ClientDriver client(device.Path());
        Play(client);
        client.Boot();
        client.WaitUntil([] { return ActiveName() == "Steering"; });
        client.DragAt({360, 900}, {0, -300}, 20);
        client.WaitUntil([] { return ActiveName().empty(); });
    }
    ClientDriver client(device.Path());
    Play(client);
    client.Boot();
    client.WaitUntil(InBattle);
    client.WaitUntil([] { return Stage() && dynamic_cast<StageZoneTutorial*>(Stage()->CurrentZone()); });
    EXPECT_TRUE(ActiveName().empty());
    client.WaitUntil([] { return !dynamic_cast<StageZoneTutorial*>(Stage()->CurrentZone()); });
    EXPECT_FALSE(client.Lines.Has("TUTORIAL SHOW: Steering"));
}

// However many scenes the prologue loads, its end is told once, when a story mission finishes past it.
TEST(Prologue, ItsEndIsToldOnceWhateverTheScenesOnTheWay) {
    ClientDriver client;
    Play(client);
    client.ServerSetup.AllowsCheats = true;
    client.Boot();
    client.WaitUntil(InBattle);
    for (int scene = 0; scene < 2; ++scene) {
        bool loaded = false;
        AppController::Scene()->LoadLobbyScene(nullptr, {Owner::None(), [&] { loaded = true; }});
        client.WaitUntil([&] { return loaded; });
        client.Run(0.5f);
    }
    EXPECT_EQ(client.Lines.Count("[TutorialManager] Scene is"), 3) << "the battle and the lobby twice";
    Object owner;
    int told = 0;
    Tutorials()->PrologueFinishEvent.Add(&owner, [&] { ++told; });
    const Ptr<ModeConfig> story = MechanicConfig::Instance()->StoryModeConfig.Load();
    AppController::Mode()->ModeMissionFinishEvent(story);
    EXPECT_EQ(told, 0) << "still in the prologue";

    bool answered = false;
    AppContainerHolder::Container()->Get<IConnectionManager>()->SendRequest(CheatRequestFactory::UnlockStory(
        MechanicConfig::Instance()->TutorialLockLevel, ResourceId(story->ConfigId()),
        static_cast<int32_t>(MissionComplexity::Easy), {Owner::None(), [&] { answered = true; }}));
    client.WaitUntil([&] { return answered && !Tutorials()->IsPrologue(); });
    AppController::Mode()->ModeMissionFinishEvent(story);
    AppController::Mode()->ModeMissionFinishEvent(story);
    EXPECT_EQ(told, 1);
    EXPECT_TRUE(Tutorials()->NeedAnimationAfterPrologue());
}

template <class T>
bool ScreenIs() {
    const Ref<ScreenBehaviour> screen = AppController::Window()->CurrentScreen();
    return screen && dynamic_cast<T*>(screen.Get()) != nullptr;
}

// Between the prologue's flights the story map stands in for the deck, which is not open yet: it shows no back arrow
// that would lead nowhere, and Escape leaves it be. Once the prologue is over the arrow is back and leads to the deck.
TEST(Prologue, TheStoryMapBetweenItsFlightsHasNoBackArrowUntilTheDeckOpens) {
    ClientDriver client;
    Play(client);
    client.ServerSetup.AllowsCheats = true;
    client.ServerSetup.ShapeNewAccount = [](ServerData& model) { CompletedUpTo(model, 1, ClientDriver::Epoch); };
    client.Boot();
    client.WaitUntil(ScreenIs<StoryMapWindow>);
    client.Run(1);
    ASSERT_TRUE(Tutorials()->IsPrologue());
    EXPECT_FALSE(client.CanTap("Safe/Header/Back"));
    EXPECT_TRUE(client.CanTap("Chapters")) << "the rest of the map stays";
    client.Back();
    client.Run(1);
    EXPECT_TRUE(ScreenIs<StoryMapWindow>());

    bool answered = false;
    const Ptr<ModeConfig> story = MechanicConfig::Instance()->StoryModeConfig.Load();
    AppContainerHolder::Container()->Get<IConnectionManager>()->SendRequest(CheatRequestFactory::UnlockStory(
        MechanicConfig::Instance()->TutorialLockLevel, ResourceId(story->ConfigId()),
        static_cast<int32_t>(MissionComplexity::Easy), {Owner::None(), [&] { answered = true; }}));
    client.WaitUntil([&] { return answered && !Tutorials()->IsPrologue(); });
    AppController::Mode()->ModeMissionFinishEvent(story);
    client.Run(0.5f);
    ASSERT_TRUE(client.CanTap("Safe/Header/Back")) << "the prologue is over";
    client.Tap("Safe/Header/Back");
    client.WaitUntil(ScreenIs<PlayWindow>);
}

// The shown story map's node of a point.
Ref<StoryMapNode> StoryPoint(int32_t number) {
    for (const Ref<StoryMapNode>& node : World::Current().FindComponents<StoryMapNode>())
        if (node->Number() == number && node->Node().IsActiveInHierarchy())
            return node;
    return nullptr;
}

// The pointer that a control's tutorial target shows, if any.
Ref<SceneObject> PointerOn(const Ref<SceneObject>& control) {
    const Ref<TutorialRegistrator> target = control ? control->GetComponent<TutorialRegistrator>() : nullptr;
    const Ref<SceneObject> pointer = target ? target->ActiveObject() : nullptr;
    return pointer && pointer->IsActiveInHierarchy() ? pointer : nullptr;
}

// After the first battle the map tutorial points at the second point, then at the briefing's play button, and the
// tap on each moves it on: the battle that the second tap starts ends it.
TEST(Prologue, AfterTheFirstBattleThePointerLeadsFromTheSecondPointToItsBriefingsPlayButton) {
    ClientDriver client;
    Play(client);
    client.ServerSetup.ShapeNewAccount = [](ServerData& model) { CompletedUpTo(model, 1, ClientDriver::Epoch); };
    client.Boot();
    client.WaitUntil(ScreenIs<StoryMapWindow>);
    client.WaitUntil([] { return ActiveName() == "MapToBriefing"; });
    client.WaitUntil([] { return StoryPoint(2) && PointerOn(Ref<SceneObject>(&StoryPoint(2)->Node())); });
    EXPECT_EQ(Tutorials()->CurrentStep(), 0);
    client.Run(1);

    client.Tap(Ref<SceneObject>(&StoryPoint(2)->Node()));
    client.WaitUntil(ScreenIs<BriefingWindow>);
    const auto play = [] {
        const Ref<BriefingWindow> briefing = AppController::Window()->CurrentScreen().As<BriefingWindow>();
        return briefing ? briefing->Node().Find("Safe/Footer/Play") : nullptr;
    };
    client.WaitUntil([&] { return play() && PointerOn(play()); });
    EXPECT_EQ(ActiveName(), "MapToBriefing");
    EXPECT_EQ(Tutorials()->CurrentStep(), 1) << "the tap on the point was its first step";
    client.Run(0.5f);

    client.Tap(play());
    client.WaitUntil(InBattle);
    EXPECT_TRUE(client.Lines.Has("TUTORIAL CLOSE: MapToBriefing"));
}
} // namespace
} // namespace corvane

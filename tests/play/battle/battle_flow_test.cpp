#include "engine/animation/animation_clip.h"
#include "engine/animation/pose.h"
#include "engine/assets/asset_library.h"
#include "engine/canvas/graphics/graphic.h"
#include "engine/canvas/graphics/label.h"
#include "engine/graphics/drawing/render_device.h"
#include "engine/graphics/graphics.h"
#include "engine/graphics/texture.h"
#include "engine/scene/time.h"
#include "engine/text/shaped_text.h"
#include "game/ground/app/app_controller.h"
#include "game/ground/app/container/app_container_holder.h"
#include "game/ground/app/loop/global.h"
#include "game/ground/app/runner.h"
#include "game/ground/app/time/tempo.h"
#include "game/ground/connection/data/model/progress_records.h"
#include "game/ground/connection/session/server_status.h"
#include "game/ground/content/strings/string_system.h"
#include "game/ground/engine_utils/camera/game_camera.h"
#include "game/ground/engine_utils/sound/i_sound_manager.h"
#include "game/ground/engine_utils/sound/sound_background_manager.h"
#include "game/ground/engine_utils/sound/sound_events_chain.h"
#include "game/ground/foundation/pools/i_pool_manager.h"
#include "game/ground/foundation/pools/pool_marker.h"
#include "game/ground/foundation/pools/prefab_pool.h"
#include "game/ground/foundation/pools/spawn_pool.h"
#include "game/ground/scenes/i_loadscreen_manager.h"
#include "game/ground/scenes/i_scene_manager.h"
#include "game/ground/scenes/scene_manager_config.h"
#include "game/ground/windows/i_window_manager.h"
#include "game/ground/windows/ui_prefab_config.h"
#include "game/ground/windows/window_behaviour.h"
#include "game/ground/windows/window_manager.h"
#include "game/model/battle/combat/body_manager.h"
#include "game/model/battle/controller/i_gameplay_context.h"
#include "game/model/battle/controller/i_gameplay_systems.h"
#include "game/model/battle/gameplay_manager.h"
#include "game/model/battle/ships/ship.h"
#include "game/model/battle/visuals/message_bubble.h"
#include "game/model/battle/weapons/bullet_pool.h"
#include "game/model/coop/network_id.h"
#include "game/model/mechanics/mechanic_config.h"
#include "game/model/missions/game_mission_config.h"
#include "game/model/missions/mission_stage_config.h"
#include "game/model/missions/stage_controller.h"
#include "game/model/missions/stage_triggers.h"
#include "game/model/modes/i_mode_manager.h"
#include "game/model/modes/mode_config.h"
#include "game/model/modes/mode_point_data.h"
#include "game/presentation/scenes/game_scene.h"
#include "game/presentation/screens/battle/gameplay_timer.h"
#include "game/presentation/screens/battle/versus_window.h"
#include "game/presentation/screens/system/server_error_window.h"
#include "local_server/modes/mode_progress.h"
#include "support/client/client_driver.h"
#include "support/client/story_progress.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

namespace corvane {
namespace {

struct Speeds {
    float Factor, Base, Background, Player;
    bool operator==(const Speeds&) const = default;
};

// A story flight of point 4, the first one the account has not cleared, flown alone to its end.
class BattleFlow : public testing::Test, public Object {
protected:
    BattleFlow() {
        client.ServerSetup.ShapeNewAccount = [](ServerData& model) { CompletedUpTo(model, 3, ClientDriver::Epoch); };
        client.Boot();
        gameplay = AppController::Gameplay();
        gameplay->SpeedChangeEvent.Add(this, [this](float factor, float base, float background, float player) {
            speeds.push_back({factor, base, background, player});
        });
        gameplay->MissionStartEvent.Add(this, [this] { ++starts; });
        gameplay->GameStopEvent.Add(this, [this] { ++stops; });
    }

    static bool InScene(const SceneConfigLink& scene) {
        const Ref<ISceneManager> scenes = AppController::Scene();
        return scenes->SceneId() == scene.Id() && !AppController::Loading()->Active();
    }

    // Starts the flight and waits until the battle plays.
    void Fly() {
        std::optional<bool> started;
        AppController::Mode()->StartMission(
            {.Mode = ConfigId<ModeConfig>(StoryId().Id), .Point = 1, .Complexity = MissionComplexity::Easy},
            std::nullopt, {this, [&](bool ok, uint64_t) { started = ok; }});
        client.WaitUntil([&] { return started.has_value(); });
        ASSERT_TRUE(*started);
        client.WaitUntil([&] { return gameplay->Data() && gameplay->Data()->State == GameplayState::Started; });
    }

    int Requests() { return client.Lines.Count("(CompleteMissionRequest){"); }

    ClientDriver client;
    Ref<GameplayManager> gameplay;
    std::vector<Speeds> speeds;
    int starts = 0;
    int stops = 0;
};

TEST_F(BattleFlow, AWonFlightSpawnsTheShipReportsOnceAfterTheDelayAndReturnsToTheLobby) {
    const SceneConfigLink& battle = SceneManagerConfig::Instance()->GameScene;
    const SceneConfigLink& lobby = SceneManagerConfig::Instance()->LobbyScene;
    for (int flight = 0; flight < 2; ++flight) {
        SCOPED_TRACE(flight == 0 ? "first battle" : "second battle in the same run");
        speeds.clear();
        Fly();
        EXPECT_TRUE(InScene(battle));
        EXPECT_EQ(starts, flight + 1);
        EXPECT_TRUE(client.Lines.Count("[GAMEPLAY] OnPlayEvent") > flight);
        EXPECT_TRUE(gameplay->ScreenAwake());
        ASSERT_FALSE(speeds.empty());
        // The default balance, with the background slowed by the Easy option of the point's mission (0.9).
        EXPECT_EQ(speeds.back(), (Speeds{1, 2, 2 * 0.8f * 0.9f, 2}));

        const Ref<Ship> ship = gameplay->Data()->PlayerShip;
        ASSERT_TRUE(ship);
        const Rect screen = GameCamera::ScreenRect();
        EXPECT_NEAR(ship->Node().Position().x, screen.Center().x, 1e-3f);
        EXPECT_NEAR(ship->Node().Position().y, screen.YMin() + screen.height / 4, 1e-3f);
        // Every game numbers its objects afresh, from 5 on alone: the ship's root and its two drone slots.
        const Ref<NetworkId> id = ship->Node().GetComponent<NetworkId>();
        ASSERT_TRUE(id);
        std::vector<uint32_t> ids;
        for (const Ref<NetworkId>& part : ship->Node().GetComponentsInChildren<NetworkId>(Inactive::Include))
            ids.push_back(static_cast<uint32_t>(part->ObjectId()));
        std::ranges::sort(ids);
        EXPECT_EQ(ids, (std::vector<uint32_t>{5, 9, 13}));

        const int sent = Requests();
        gameplay->CompleteMission(false, true, false);
        gameplay->MissionFail(false, true, false); // The end is decided once.
        EXPECT_EQ(gameplay->Data()->State, GameplayState::Completed);
        client.Run(4.8f);
        EXPECT_EQ(Requests(), sent) << "the exit delay runs";
        EXPECT_TRUE(gameplay->IsRunning());
        client.Run(0.4f);
        EXPECT_FALSE(gameplay->IsRunning());
        EXPECT_EQ(stops, flight + 1);
        EXPECT_FALSE(gameplay->ScreenAwake());
        client.WaitUntil([&] { return InScene(lobby); });
        client.Run(1);
        EXPECT_EQ(Requests(), sent + 1) << "one report a flight";
        const std::string request = client.Lines.Last("(CompleteMissionRequest){");
        EXPECT_NE(request.find("isVictory=True"), std::string::npos) << request;
        EXPECT_NE(request.find("coopStatus=1"), std::string::npos) << request;
        EXPECT_TRUE(gameplay->Context() == nullptr || gameplay->Context()->Disposed());
    }
}

// A stall counts for no more than the battle's cap, so that a solo fight does not jump ahead; the lobby runs under
// the engine's own cap again.
TEST_F(BattleFlow, AStallInASoloBattleMovesItOnByTheCapAndTheLobbyHasTheEnginesCapBack) {
    EXPECT_FLOAT_EQ(Time::MaxDelta(), Time::DefaultMaxDelta);
    Fly();
    EXPECT_FLOAT_EQ(Time::MaxDelta(), MechanicConfig::Instance()->MaxDeltaTime);
    const double before = Time::PreciseNow();
    client.RunAt(1, 1);
    EXPECT_NEAR(Time::PreciseNow() - before, 0.05 * Time::Scale(), 1e-6) << "one frame of a whole second";
    EXPECT_NEAR(Time::Delta(), 0.05f * Time::Scale(), 1e-6);

    gameplay->MissionFailWithoutDelay(true, false);
    client.WaitUntil([&] { return InScene(SceneManagerConfig::Instance()->LobbyScene); });
    EXPECT_FLOAT_EQ(Time::MaxDelta(), Time::DefaultMaxDelta);
}

TEST_F(BattleFlow, AFailWithoutDelayReportsADefeatAtOnceAndAnAbortReportsNothing) {
    Fly();
    const int sent = Requests();
    gameplay->MissionFailWithoutDelay(true, false);
    EXPECT_FALSE(gameplay->IsRunning()) << "no exit delay";
    client.WaitUntil([&] { return Requests() > sent; });
    EXPECT_NE(client.Lines.Last("(CompleteMissionRequest){").find("isVictory=False"), std::string::npos);
    client.WaitUntil([&] { return InScene(SceneManagerConfig::Instance()->LobbyScene); });
    client.Run(1);

    // A resume in the lobby keeps the screen free.
    Tempo::PauseEvent(true);
    Tempo::PauseEvent(false);
    EXPECT_FALSE(gameplay->ScreenAwake());

    Fly();
    const int before = Requests();
    gameplay->AbortGame();
    EXPECT_FALSE(gameplay->IsRunning());
    EXPECT_FALSE(gameplay->ScreenAwake());
    client.Run(6);
    EXPECT_EQ(Requests(), before) << "an aborted battle sends no result, and its exit timer is gone";
}

// Leaving from the pause while the ship's guns have a volley in the air: every shot goes back to its pool and every
// body of the battle is gone. The pool belongs to the battle's scene, and in the next battle its count of shots out is
// again the count of its instances in flight.
TEST_F(BattleFlow, LeavingInTheMiddleOfAVolleyLeavesNoShotOrBodyAndTheNextBattleFiresNormally) {
    const auto volley = [] { return Bullet::ActiveBulletsCount() >= 3; };
    const auto inFlight = [] {
        uint32_t count = 0;
        for (const Ref<Bullet>& bullet : BulletPool::Instance().Instances())
            count += bullet && !bullet->InPool ? 1 : 0;
        return count;
    };
    Fly();
    client.WaitUntil(volley, 3);
    ASSERT_TRUE(volley()) << "the ship fires as it flies";
    EXPECT_EQ(inFlight(), Bullet::ActiveBulletsCount());

    gameplay->MissionFailWithoutDelay(true, false); // What the pause's exit does.
    EXPECT_EQ(Bullet::ActiveBulletsCount(), 0u);
    EXPECT_EQ(inFlight(), 0u);
    EXPECT_EQ(BodyManager::Instance().BodyCount(), 0);
    client.WaitUntil([&] { return InScene(SceneManagerConfig::Instance()->LobbyScene); });
    client.Run(1);
    EXPECT_EQ(Bullet::ActiveBulletsCount(), 0u);
    EXPECT_EQ(BodyManager::Instance().BodyCount(), 0);

    Fly();
    client.WaitUntil(volley, 3);
    ASSERT_TRUE(volley()) << "the next battle fires";
    EXPECT_EQ(inFlight(), Bullet::ActiveBulletsCount()) << "and counts its shots from 0";
    EXPECT_EQ(BulletPool::Instance().ActiveCount(), static_cast<int>(Bullet::ActiveBulletsCount()));
}

// The server closing for its works while the battle is still on its way in changes nothing; once it plays, the next
// close fails it at once, with no end message, and the defeat goes out after the delay on the way to the lobby.
TEST_F(BattleFlow, AServerThatStopsFailsAStartedBattleButNotOneThatIsStillStarting) {
    const Ref<IServerStatusProvider> status = AppController::ServerStatus();
    ServerStatus stopped = status->Status();
    stopped.State = ServerState::Stopped;
    ServerStatus running = status->Status();
    running.State = ServerState::Running;

    std::optional<bool> started;
    AppController::Mode()->StartMission(
        {.Mode = ConfigId<ModeConfig>(StoryId().Id), .Point = 1, .Complexity = MissionComplexity::Easy}, std::nullopt,
        {this, [&](bool ok, uint64_t) { started = ok; }});
    client.WaitUntil([&] { return started.has_value(); });
    ASSERT_TRUE(*started);
    ASSERT_EQ(gameplay->Data()->State, GameplayState::Starting);
    status->UpdateStatus(stopped);
    status->UpdateStatus(running);
    client.WaitUntil([&] { return gameplay->Data() && gameplay->Data()->State == GameplayState::Started; });
    client.Run(1);
    EXPECT_EQ(gameplay->Data()->State, GameplayState::Started) << "a close heard while Starting is not held against it";

    const int sent = Requests();
    client.Server().AnnounceMaintenance(static_cast<int32_t>(ServerState::Stopped));
    client.WaitUntil([&] { return gameplay->Data()->State != GameplayState::Started; }, 5);
    EXPECT_EQ(gameplay->Data()->State, GameplayState::Failed);
    EXPECT_TRUE(gameplay->MessageBubbles().Shown().empty()) << "no end message";
    EXPECT_TRUE(gameplay->IsRunning()) << "the fail delay runs";
    client.WaitUntil([&] { return Requests() > sent; }, 10);
    EXPECT_NE(client.Lines.Last("(CompleteMissionRequest){").find("isVictory=False"), std::string::npos);
    client.WaitUntil([&] { return InScene(SceneManagerConfig::Instance()->LobbyScene); });
    EXPECT_FALSE(gameplay->IsRunning());
}

// A restart in the middle of a battle, and one that the server's refusal of a battle's result asks for while the
// lobby is on its way in: each comes back to a clean lobby, with nothing of the run before logged as an error.
TEST_F(BattleFlow, ARestartDuringABattleOrFromARefusedResultBootsBackToTheLobby) {
    // Each run has its own configs.
    const auto inLobby = [] { return InScene(SceneManagerConfig::Instance()->LobbyScene); };
    Fly();
    Runner::RestartApp(Runner::RestartReason());
    client.WaitForRestart();
    client.WaitUntil(inLobby);
    const auto objects = [&] { return client.GetWorld().FindComponents<Component>(Inactive::Include).size(); };
    const size_t objectsOfARun = objects();

    gameplay = AppController::Gameplay();
    Fly();
    gameplay->Data()->FlightId += 1000; // Not the flight that the server started.
    gameplay->MissionFailWithoutDelay(true, false);
    client.WaitUntil([] { return ServerErrorWindow::Top() && ClientDriver::CanTap("Restart"); });
    client.Tap("Restart");
    client.WaitForRestart();
    client.WaitUntil(inLobby);
    EXPECT_LE(objects(), objectsOfARun) << "the lobby that was on its way in has left something behind";
    EXPECT_EQ(client.Lines.Count("[RUNNER] Restarting..."), 2);
    // The refused result was kept, and the start sends it once more: refused again, it is let go quietly.
    EXPECT_EQ(client.Lines.Count("Refused CompleteMissionRequest"), 2);
    EXPECT_TRUE(client.Lines.Has("takes no result of flight"));
    EXPECT_FALSE(ServerErrorWindow::Top());
}

TEST_F(BattleFlow, ThePreloadReportsItsStepsAndPoolsThePlayersShip) {
    Fly();
    const Ref<GameScene> scene = AppController::Scene()->Controller().As<GameScene>();
    ASSERT_TRUE(scene);
    std::vector<float> progress;
    bool done = false;
    Global::Recursive(scene->Preload({this, [&](float value) { progress.push_back(value); }}),
                      {this, [&] { done = true; }});
    client.WaitUntil([&] { return done; });
    EXPECT_EQ(progress, (std::vector<float>{0.1f, 0.4f, 0.6f, 0.7f, 0.8f}))
        << "the sounds are readied within the last step";
    const Ref<SpawnPool> pool = AppController::Pool()->PlayerShipsPool();
    ASSERT_FALSE(pool->PrefabPools().empty());
    EXPECT_EQ(pool->PrefabPools().at(0)->TotalCount(), 1) << "the living ship, and no second one";
}

// A message event's template is pooled whatever it is; a bubble is shown once through the pool and is back in it
// on the next frame.
TEST_F(BattleFlow, ThePreloadPoolsEveryMessageTemplateAndReturnsTheBubbleItWarms) {
    Fly();
    const Ref<GameScene> scene = AppController::Scene()->Controller().As<GameScene>();
    ASSERT_TRUE(scene);
    const Ptr<MissionStageConfig> stage = gameplay->Options()->Mission.Config()->StageConfig.Config();
    ASSERT_TRUE(stage);
    const SceneObjectLink plain(UIPrefabConfig::Instance()->WarningWindow);
    const SceneObjectLink bubble(
        AssetId<SceneObject>(MechanicConfig::Instance()->DefaultMissionCompleteMessage.Id().Id));
    ASSERT_TRUE(plain.Config() && bubble.Config());
    ASSERT_FALSE(plain.Config()->GetComponent<MessageBubbleController>());
    // The configs outlive the test.
    auto& events = stage->TriggersCustomEvent;
    const std::optional<std::vector<TriggerCustomEventConfig>> kept = events;
    struct Restore {
        std::optional<std::vector<TriggerCustomEventConfig>>& Events;
        std::optional<std::vector<TriggerCustomEventConfig>> Kept;
        ~Restore() { Events = Kept; }
    } restore{events, kept};
    if (!events)
        events.emplace();
    for (const SceneObjectLink& link : {plain, bubble}) {
        TriggerCustomEventConfig entry;
        entry.Event = StageCustomEvent::Message;
        entry.Prefab = link;
        events->push_back(entry);
    }
    bool done = false;
    Global::Recursive(scene->Preload({this, [](float) {}}), {this, [&] { done = true; }});
    client.WaitUntil([&] { return done; });
    client.Run(0.1f);
    const auto pooled = [](const Ref<SceneObject>& prefab) -> Ref<PrefabPool> {
        for (const Ptr<PrefabPool>& pool : AppController::Pool()->UIPool()->PrefabPools())
            if (pool->Prefab() == prefab)
                return pool;
        return nullptr;
    };
    const Ref<PrefabPool> plainPool = pooled(plain.Config());
    ASSERT_TRUE(plainPool) << "a template without a bubble is pooled too";
    EXPECT_EQ(plainPool->TotalCount(), 1);
    const Ref<PrefabPool> bubblePool = pooled(bubble.Config());
    ASSERT_TRUE(bubblePool);
    EXPECT_EQ(bubblePool->TotalCount(), 1);
    EXPECT_EQ(bubblePool->Count(), 0) << "the warmed bubble is back in the pool";
}

// A boss announced with music brings the balance's boss music, which neither the stage nor this mission names: the
// preload readies it, and the announcement reads nothing.
TEST_F(BattleFlow, ThePreloadReadiesTheBossMusicOfAStageThatAnnouncesABoss) {
    Fly();
    const Ref<GameScene> scene = AppController::Scene()->Controller().As<GameScene>();
    ASSERT_TRUE(scene);
    const Ptr<MissionStageConfig> stage = gameplay->Options()->Mission.Config()->StageConfig.Config();
    ASSERT_TRUE(stage);
    // The configs outlive the test.
    auto& announcements = stage->TriggersBossVersus;
    struct Restore {
        std::optional<std::vector<TriggerBossVersusConfig>>& Announcements;
        std::optional<std::vector<TriggerBossVersusConfig>> Kept;
        ~Restore() { Announcements = Kept; }
    } restore{announcements, announcements};
    TriggerBossVersusConfig boss;
    boss.BossName = "boss_dreadnought_name";
    boss.MusicEnabled = true;
    boss.SetPosition(100'000); // Beyond the stage's end: only the test announces it.
    announcements = std::vector{boss};
    bool done = false;
    Global::Recursive(scene->Preload({this, [](float) {}}), {this, [&] { done = true; }});
    client.WaitUntil([&] { return done; });

    std::vector<std::string> read;
    AssetLibrary::Current().AssetRead.Add(this, [&](const std::string& path) { read.push_back(path); });
    gameplay->Context()->Stage()->Controller()->OnTriggerBossVersus(boss);
    const Ref<SoundBackgroundManager> music = AppController::Sound()->Background();
    client.WaitUntil([&] {
        return !music->History().empty() && music->History().back() == MechanicConfig::Instance()->BossMusic.Config();
    });
    AssetLibrary::Current().AssetRead.RemoveAll(this);
    EXPECT_TRUE(std::ranges::none_of(read, [](const std::string& path) {
        return path.starts_with("Assets/Bundles/sounds/");
    })) << testing::PrintToString(read);
}

// The boss's splash is made while the mission loads, a copy for each announcement, and its showing takes one, with the
// interface's pool off as it is for players; the copy goes as its window closes, so that the next showing starts from
// the template too.
TEST_F(BattleFlow, TheBossSplashesAreMadeWhileTheMissionLoadsAndEachShowingTakesOne) {
    ASSERT_FALSE(WindowManager::PoolEnabled());
    Fly();
    const Ref<GameScene> scene = AppController::Scene()->Controller().As<GameScene>();
    ASSERT_TRUE(scene);
    const Ptr<MissionStageConfig> stage = gameplay->Options()->Mission.Config()->StageConfig.Config();
    ASSERT_TRUE(stage);
    // The configs outlive the test.
    auto& announcements = stage->TriggersBossVersus;
    struct Restore {
        std::optional<std::vector<TriggerBossVersusConfig>>& Announcements;
        std::optional<std::vector<TriggerBossVersusConfig>> Kept;
        ~Restore() { Announcements = Kept; }
    } restore{announcements, announcements};
    TriggerBossVersusConfig boss;
    boss.BossName = "boss_dreadnought_name";
    boss.SetPosition(100'000); // Beyond the stage's end: only the test announces it.
    announcements = std::vector{boss, boss};
    bool done = false;
    Global::Recursive(scene->Preload({this, [](float) {}}), {this, [&] { done = true; }});
    client.WaitUntil([&] { return done; });

    const Ref<SceneObject> prefab = UIPrefabConfig::Instance()->VersusWindow.Config();
    Ref<PrefabPool> copies;
    for (const Ptr<PrefabPool>& pool : AppController::Pool()->UIPool()->PrefabPools())
        if (pool->Prefab() == prefab)
            copies = pool;
    ASSERT_TRUE(copies);
    EXPECT_EQ(copies->TotalCount(), 2);
    EXPECT_EQ(copies->Count(), 0);

    const PrefabId id = UIPrefabConfig::Instance()->VersusWindow.Id();
    const auto window = [&] { return AppController::Window()->GetOrphanWindow(id); };
    for (const int left : {1, 0}) {
        gameplay->Context()->Stage()->Controller()->OnTriggerBossVersus(boss);
        client.WaitUntil([&] { return window() && window()->State() == WindowState::Open; }, 2);
        ASSERT_TRUE(window());
        EXPECT_TRUE(window()->Node().GetComponent<PoolMarker>()) << "the window is a copy made ahead";
        EXPECT_EQ(copies->Count(), 1);
        client.WaitUntil([&] { return !window(); }, 5);
        client.Step();
        EXPECT_EQ(copies->TotalCount(), left) << "the shown copy went with its window";
    }
}

// The load rehearses each boss's splash where its window shows it, so that the boss's arrival in play, from the
// announcement to the frame after its window has opened, drawn, shapes no text, binds no clip and uploads none of the
// pages that the splash draws from, and shows the boss's name and the pilot's; an arrival whose boss has been renamed
// since the load shapes the new name and shows it.
TEST_F(BattleFlow, TheLoadRehearsesTheBossSplashSoThatTheBossArrivesWithoutShapingOrBinding) {
    ASSERT_FALSE(WindowManager::PoolEnabled());
    // Drawn, as a player's frames are: a label is shaped and meshed for the display, and a page that the display has
    // no copy of yet is uploaded in the frame that first draws from it.
    struct Unseen final : IRenderDevice {
        std::set<const Texture*> Copies;
        std::vector<const Texture*> UploadedInFrames;
        void Draw(const RenderPass&, const DrawList& list) override {
            for (const Batch& batch : list.Batches())
                for (int i = 0; i < batch.TextureCount; ++i)
                    if (const Texture* page = batch.Textures[static_cast<size_t>(i)];
                        page && Copies.insert(page).second)
                        UploadedInFrames.push_back(page);
        }
        void EndFrame(const RenderTexture&) override {}
        void Prepare(const Texture& page) override { Copies.insert(&page); }
    } display;
    Graphics::Get().SetDevice(&display);
    struct Undisplayed {
        ~Undisplayed() { Graphics::Get().SetDevice(nullptr); }
    } undisplayed;
    Fly();
    const Ref<GameScene> scene = AppController::Scene()->Controller().As<GameScene>();
    ASSERT_TRUE(scene);
    const Ptr<MissionStageConfig> stage = gameplay->Options()->Mission.Config()->StageConfig.Config();
    ASSERT_TRUE(stage);
    // The configs outlive the test.
    auto& announcements = stage->TriggersBossVersus;
    struct Restore {
        std::optional<std::vector<TriggerBossVersusConfig>>& Announcements;
        std::optional<std::vector<TriggerBossVersusConfig>> Kept;
        ~Restore() { Announcements = Kept; }
    } restore{announcements, announcements};
    TriggerBossVersusConfig boss;
    boss.BossName = "boss_dreadnought_name";
    boss.SetPosition(100'000); // Beyond the stage's end: only the test announces it.
    announcements = std::vector{boss, boss};
    bool done = false;
    Global::Recursive(scene->Preload({this, [](float) {}}), {this, [&] { done = true; }});
    client.WaitUntil([&] { return done; });
    client.Step(10);

    const PrefabId id = UIPrefabConfig::Instance()->VersusWindow.Id();
    const auto window = [&] {
        const Ref<WindowBehaviour> open = AppController::Window()->GetOrphanWindow(id);
        return open ? Ref<VersusWindow>(dynamic_cast<VersusWindow*>(open.Get())) : nullptr;
    };
    const auto nameOf = [&](std::string_view path) {
        const Ref<SceneObject> block = window()->Node().Find(path);
        const Ref<Label> label = block ? block->GetComponentInChildren<Label>(Inactive::Include) : nullptr;
        return label ? label->Text() : "(no label)";
    };
    const std::string player = AppController::Gameplay()->Context()->Social()->Player()->Nickname();
    TriggerBossVersusConfig renamed = boss;
    renamed.BossName = "boss_warden_name";
    const struct {
        const TriggerBossVersusConfig& Arrival;
        bool Rehearsed;
    } arrivals[] = {{boss, true}, {renamed, false}};
    for (const auto& [arrival, rehearsed] : arrivals) {
        const uint64_t shaped = ShapedText::ShapedSoFar();
        const uint64_t bound = Pose::BoundSoFar();
        display.UploadedInFrames.clear();
        gameplay->Context()->Stage()->Controller()->OnTriggerBossVersus(arrival);
        client.WaitUntil([&] { return window() && window()->State() == WindowState::Open; }, 2);
        ASSERT_TRUE(window());
        client.Step();
        EXPECT_EQ(nameOf("Band/Enemy/Name"), Localized(arrival.BossName));
        EXPECT_EQ(nameOf("Band/Pilots/Player/Name"), player);
        EXPECT_EQ(window()->ShownClip(), client.Load<AnimationClip>("versus_single")) << "a flight alone";
        std::vector<std::string> pagesUploaded;
        for (const Ref<Graphic>& graphic : window()->Node().GetComponentsInChildren<Graphic>())
            for (const GraphicMesh::Surface& surface : graphic->BuiltMesh().Surfaces)
                if (surface.Picture && std::ranges::find(display.UploadedInFrames, surface.Picture.Get()) !=
                                           display.UploadedInFrames.end())
                    pagesUploaded.push_back(surface.Picture->Path());
        EXPECT_THAT(pagesUploaded, testing::IsEmpty()) << "pages of the splash uploaded as the boss arrived";
        if (rehearsed) {
            EXPECT_EQ(ShapedText::ShapedSoFar() - shaped, 0U) << "texts shaped as the boss arrived";
            EXPECT_EQ(Pose::BoundSoFar() - bound, 0U) << "clips bound as the boss arrived";
        } else {
            EXPECT_GT(ShapedText::ShapedSoFar() - shaped, 0U) << "the new name is shaped";
        }
        window()->ActionClose();
        client.WaitUntil([&] { return !window(); }, 5);
        client.Step();
    }
}

// The load shapes the battle's clock, hidden until a boss fight begins, and the pooled bubble of the battle's result
// with the words that it will show: the fight's first frame and the result's draw them without shaping them, and the
// bubble shown at the end still reads its words.
TEST_F(BattleFlow, TheLoadShapesTheBossFightsClockAndTheResultsBubbleSoThatNeitherShapesInPlay) {
    Fly();
    const GameplayTimer* timer = GameplayTimer::Instance();
    ASSERT_TRUE(timer);
    const Ref<SceneObject> time = timer->Node().Find("Time");
    const Ref<Label> clock = time ? time->GetComponent<Label>() : nullptr;
    ASSERT_TRUE(clock);
    EXPECT_FALSE(time->IsActive()) << "the clock waits for a boss fight";

    const Ref<SceneObject> bubble(&MechanicConfig::Instance()->DefaultMissionCompleteMessage.Config()->Node());
    Ref<PrefabPool> copies;
    for (const Ptr<PrefabPool>& pool : AppController::Pool()->UIPool()->PrefabPools())
        if (pool->Prefab() == bubble)
            copies = pool;
    ASSERT_TRUE(copies);
    ASSERT_FALSE(copies->Parked().empty());
    const Ref<PoolMarker> next = copies->Parked().back();
    const std::vector<Ref<Label>> words = next->Node().GetComponentsInChildren<Label>(Inactive::Include);
    ASSERT_FALSE(words.empty());
    std::vector<std::string> read;
    for (const Ref<Label>& label : words)
        read.push_back(label->Text());
    EXPECT_THAT(read, testing::Contains(testing::Not(testing::IsEmpty()))) << "the words it will show";

    const uint64_t shaped = ShapedText::ShapedSoFar();
    clock->Arranged();
    for (const Ref<Label>& label : words)
        label->Arranged();
    EXPECT_EQ(ShapedText::ShapedSoFar() - shaped, 0U) << "texts left to shape in play";

    gameplay->CompleteMission(false, true, false);
    client.WaitUntil([&] { return next && next->Node().IsActiveInHierarchy(); }, 5);
    ASSERT_TRUE(next && next->Node().IsActiveInHierarchy()) << "the result shows the bubble readied in the load";
    const uint64_t shown = ShapedText::ShapedSoFar();
    std::vector<std::string> showing;
    for (const Ref<Label>& label : words) {
        label->Arranged();
        showing.push_back(label->Text());
    }
    EXPECT_EQ(showing, read);
    EXPECT_EQ(ShapedText::ShapedSoFar() - shown, 0U) << "the shown bubble's words changed after the load";
}

// A developer's run goes from its first lobby into the next story point, and once back stays in the lobby.
TEST(BattleStart, TheLaunchSettingFliesTheNextStoryPointFromTheFirstLobby) {
    ClientDriver client;
    client.Options.Settings["Debug.StartBattle"] = "true";
    client.Boot();
    const Ref<GameplayManager> gameplay = AppController::Gameplay();
    client.WaitUntil([&] { return gameplay->Data() && gameplay->Data()->State == GameplayState::Started; });
    EXPECT_EQ(gameplay->Options()->Point->Number(), 1) << "a new account has cleared nothing";
    gameplay->MissionFailWithoutDelay(true, false);
    client.WaitUntil([&] {
        return AppController::Scene()->SceneId() == SceneManagerConfig::Instance()->LobbyScene.Id() &&
               !AppController::Loading()->Active();
    });
    client.Run(3);
    EXPECT_FALSE(gameplay->IsRunning());
}

} // namespace
} // namespace corvane

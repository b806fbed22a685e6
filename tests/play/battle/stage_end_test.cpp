/*
 * Flies short probe missions and checks what ends a battle, what scales its scrolling and what the
 * client reports afterwards. The suite builds one variant of the sample game in which the story's
 * first five points play these missions. Each test calls Boot with its point and then Fly, in that
 * order, because Fly relies on the client and gameplay that Boot sets up. The expected times rest
 * on a scroll speed of 1.6 units a second, so a distance divided by 1.6 gives the seconds.
 * Outcomes are read from the gameplay state and from the request lines the client has logged.
 */
#include "game/ground/app/app_controller.h"
#include "game/ground/connection/data/model/progress_records.h"
#include "game/ground/engine_utils/camera/game_camera.h"
#include "game/ground/foundation/pools/i_pool_manager.h"
#include "game/ground/foundation/pools/prefab_pool.h"
#include "game/ground/foundation/pools/spawn_pool.h"
#include "game/ground/scenes/i_loadscreen_manager.h"
#include "game/ground/scenes/i_scene_manager.h"
#include "game/ground/scenes/scene_manager_config.h"
#include "game/model/battle/combat/body.h"
#include "game/model/battle/controller/i_gameplay_context.h"
#include "game/model/battle/controller/i_gameplay_systems.h"
#include "game/model/battle/gameplay_manager.h"
#include "game/model/battle/ships/ship.h"
#include "game/model/coop/network/i_network_manager.h"
#include "game/model/coop/network/objects_manager.h"
#include "game/model/mechanics/mechanic_config.h"
#include "game/model/missions/stage_controller.h"
#include "game/model/modes/i_mode_manager.h"
#include "game/model/modes/mode_config.h"
#include "local_server/modes/mode_progress.h"
#include "play/content/sample_variant.h"
#include "support/client/battle_flight.h"
#include "support/client/client_driver.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace corvane {
namespace {

// The story's points 1 to 5 play short probe missions instead, at the stage's own speed (no complexity option
// slows it): the background scrolls at the default 2 * 0.8.
std::string Modes() {
    std::ifstream file(SourceRoot() / "assets/configs/modes.yaml");
    std::stringstream text;
    text << file.rdbuf();
    std::string modes = text.str();
    for (const auto& [number, mission] :
         {std::pair("1", "ProbeEmpty"), std::pair("2", "ProbeLong"), std::pair("3", "ProbeGoal"),
          std::pair("4", "ProbeEscape"), std::pair("5", "ProbePool")}) {
        // The edit works on plain text: it finds the point's number, then the first mission after
        // it, and replaces up to the end of that line. The newline in the search keeps 1 from
        // matching 10. The first match in the file is taken, so the story's points have to come
        // before those of any other mode. Positions are searched for afresh in each round because
        // a replacement can change the text's length.
        const size_t point = modes.find(std::string("- Number: ") + number + "\n");
        const size_t at = modes.find("Mission: ", point);
        const size_t end = modes.find('\n', at);
        EXPECT_NE(point, std::string::npos);
        modes.replace(at, end - at, std::string("Mission: ") + mission);
    }
    return modes;
}

// The goal of 5 kills is one more than the four ships in its stage, so it cannot be reached. The
// escape limit of 3 is one less than the four in its own stage, so it can.
const char* const Missions = R"(type: GameMissionConfig
records:
  ProbeEmpty: {Title: mission_first_contact_title, StageConfig: ProbeEmptyStage}
  ProbeLong: {Title: mission_first_contact_title, StageConfig: ProbeLongStage}
  ProbeGoal:
    Title: mission_first_contact_title
    StageConfig: ProbeGoalStage
    ComplexityOptions: [{Complexity: Easy, KillingGoal: 5}]
  ProbeEscape:
    Title: mission_first_contact_title
    StageConfig: ProbeEscapeStage
    ComplexityOptions: [{Complexity: Easy, OffScreenShipsLimit: 3}]
  ProbePool: {Title: mission_first_contact_title, StageConfig: ProbePoolStage}
)";

// ForceLength holds a stage to its authored length. ProbeLongStage goes without it, so its last
// entry sets the end and not the 500. ProbeEscapeStage would need 400 / 1.6 = 250 seconds to run
// out, far more than its test waits, so only the escapes can end that battle.
const char* const Stages = R"(type: MissionStageConfig
records:
  ProbeEmptyStage: {Title: stage_driftline_title, Length: 40, ForceLength: true}
  ProbeLongStage:
    Title: stage_driftline_title
    Length: 500
    ShipPrefabs: [scout]
    Ships:
      - {Data: {Position: [0, 16], PrefabId: 0}, SpeedMultiplier: 1, WaveId: 1, WaveSize: 1, Score: 10}
      - {Data: {Position: [0, 100], PrefabId: 0}, SpeedMultiplier: 1, WaveId: 2, WaveSize: 1, Score: 10}
  ProbeGoalStage:
    Title: stage_driftline_title
    Length: 40
    ForceLength: true
    ShipPrefabs: [scout]
    Ships:
      - {Data: {Position: [-3, 4], PrefabId: 0}, SpeedMultiplier: 1, WaveId: 1, WaveSize: 4, Score: 10}
      - {Data: {Position: [-1, 5], PrefabId: 0}, SpeedMultiplier: 1, WaveId: 1, WaveSize: 4, Score: 10}
      - {Data: {Position: [1, 6], PrefabId: 0}, SpeedMultiplier: 1, WaveId: 1, WaveSize: 4, Score: 10}
      - {Data: {Position: [3, 7], PrefabId: 0}, SpeedMultiplier: 1, WaveId: 1, WaveSize: 4, Score: 10}
  ProbeEscapeStage:
    Title: stage_driftline_title
    Length: 400
    ForceLength: true
    ShipPrefabs: [scout]
    Ships:
      - {Data: {Position: [-4, 4], PrefabId: 0}, SpeedMultiplier: 1, WaveId: 1, WaveSize: 4, Score: 10}
      - {Data: {Position: [-2, 5], PrefabId: 0}, SpeedMultiplier: 1, WaveId: 1, WaveSize: 4, Score: 10}
      - {Data: {Position: [2, 6], PrefabId: 0}, SpeedMultiplier: 1, WaveId: 1, WaveSize: 4, Score: 10}
      - {Data: {Position: [4, 7], PrefabId: 0}, SpeedMultiplier: 1, WaveId: 1, WaveSize: 4, Score: 10}
  ProbePoolStage:
    Title: stage_driftline_title
    Length: 100
    ShipPrefabs: [scout]
    Ships:
      - {Data: {Position: [-3, 0], PrefabId: 0}, SpeedMultiplier: 1, WaveId: 1, WaveSize: 1, Score: 10}
      - {Data: {Position: [-1, 10], PrefabId: 0}, SpeedMultiplier: 1, WaveId: 2, WaveSize: 1, Score: 10}
      - {Data: {Position: [1, 20], PrefabId: 0}, SpeedMultiplier: 1, WaveId: 3, WaveSize: 1, Score: 10}
      - {Data: {Position: [3, 30], PrefabId: 0}, SpeedMultiplier: 1, WaveId: 4, WaveSize: 1, Score: 10}
)";

// The fields stand in the order of the speed event's arguments, which are stored by position.
// Equality compares the floats exactly, without a tolerance.
struct Speeds {
    float Factor, Base, Background, Player;
    bool operator==(const Speeds&) const = default;
};

class StageEnd : public testing::Test, public Object {
protected:
    // The variant is built once for the whole suite and shared by its tests, which only take its
    // package.
    static void SetUpTestSuite() {
        Game = new SampleVariant({{"configs/modes.yaml", Modes()},
                                  {"configs/probe_missions.yaml", Missions},
                                  {"configs/probe_stages.yaml", Stages}});
    }
    static void TearDownTestSuite() {
        delete Game;
        Game = nullptr;
    }

    // On an account that has cleared the points before `point`.
    void Boot(int32_t point) {
        // Client and server get the same package, so that both know the probe missions; this has
        // to happen before Boot.
        Client.Options.Package = Client.ServerSetup.Package = Game->Package();
        Client.ServerSetup.ShapeNewAccount = [point](ServerData& model) {
            ServerData::Mode& story = ModeProgress::Record(
                model, ResourceId(MechanicConfig::Instance()->StoryModeConfig.Id().Id), ClientDriver::Epoch);
            // For point 3 this records points 1 and 2 as cleared once at Easy; for point 1 it adds
            // nothing.
            for (int32_t number = 1; number < point; ++number) {
                auto cleared = Make<ServerData::MapModePoint>();
                cleared->number = number;
                cleared->complexity = static_cast<int32_t>(MissionComplexity::Easy);
                cleared->count = 1;
                story.points->push_back(cleared);
            }
        };
        Client.Boot();
        Gameplay = AppController::Gameplay();
        // Subscribed before the flight starts, so that the speeds reported at its start are caught
        // too.
        Gameplay->SpeedChangeEvent.Add(this, [this](float factor, float base, float background, float player) {
            Reported.push_back({factor, base, background, player});
        });
        _point = point;
    }

    // Starts the flight and waits until the battle plays; gives the seconds from the start.
    void Fly() {
        if (!FlyStory(Client, *this, _point))
            return;
        // Added once the flight is under way, and the player's own ship is left out. Seconds only
        // advances in FlyToTheEnd, so the time noted for an enemy is meaningful only while that
        // runs.
        AppController::Network()->Objects().ObjectSpawnEvent.Add(this, [this](Ref<SceneObject> object) {
            const Ref<Ship> ship = object ? object->GetComponent<Ship>() : nullptr;
            if (ship && ship != Gameplay->Data()->PlayerShip)
                Enemies.push_back({ship, Seconds, object->Position()});
        });
    }

    GameplayState State() const { return Gameplay->Data() ? Gameplay->Data()->State : GameplayState::None; }
    bool Over() const { return State() == GameplayState::Completed || State() == GameplayState::Failed; }
    // Seconds flown until the battle is over. Each enemy dies as it comes in, so that the ship flies safely.
    float FlyToTheEnd(float patience) {
        // The condition also does the work of each step: it adds a frame to the clock and kills
        // the enemies that have come in. The time is therefore a count of its calls, and it must
        // be evaluated once a frame.
        Client.WaitUntil(
            [&] {
                Seconds += Driver::FrameTime;
                // An enemy already dead is passed over, so none is killed twice. Its entry stays
                // in the list, because tests look at the time and place of its arrival later.
                for (const Spawned& enemy : Enemies)
                    if (enemy.Ship && enemy.Ship->Body() && !enemy.Ship->Body()->IsDead())
                        enemy.Ship->Body()->Kill(DamageReason::Damage);
                return Over();
            },
            patience);
        return Seconds;
    }
    int Requests() { return Client.Lines.Count("(CompleteMissionRequest){"); }
    // The scene alone is not enough: the loading screen has to be gone as well.
    bool InTheLobby() const {
        return AppController::Scene()->SceneId() == SceneManagerConfig::Instance()->LobbyScene.Id() &&
               !AppController::Loading()->Active();
    }

    // The position is a copy from the moment of the spawn, since the ship moves on afterwards.
    struct Spawned {
        Ref<Ship> Ship;
        float At;
        Vector3 Position;
    };

    static inline SampleVariant* Game = nullptr;
    ClientDriver Client;
    Ref<GameplayManager> Gameplay;
    std::vector<Speeds> Reported;
    std::vector<Spawned> Enemies;
    float Seconds = 0;

private:
    int32_t _point = 1;
};

TEST_F(StageEnd, AStageWithoutEntriesEndsAtItsLengthAndOneVictoryGoesOutAfterTheExitDelay) {
    Boot(1);
    Fly();
    ASSERT_FALSE(Reported.empty());
    EXPECT_EQ(Reported.back(), (Speeds{1, 2, 1.6f, 2})) << "the default balance";
    const Rect screen = GameCamera::ScreenRect();
    const Vector3 ship = Gameplay->Data()->PlayerShip->Node().Position();
    EXPECT_NEAR(ship.x, screen.Center().x, 1e-3f);
    // A quarter of the screen's height above its lower edge.
    EXPECT_NEAR(ship.y, screen.YMin() + screen.height / 4, 1e-3f);

    EXPECT_NEAR(FlyToTheEnd(40), 25, 0.2f) << "40 at 1.6 a second";
    EXPECT_EQ(State(), GameplayState::Completed);
    // Still within the exit delay, so the victory is decided but must not have been sent.
    Client.Run(4.8f);
    EXPECT_EQ(Requests(), 0);
    Client.WaitUntil([&] { return InTheLobby(); });
    // The extra second in the lobby gives a second request time to show up, so that the count of
    // one means something.
    Client.Run(1);
    ASSERT_EQ(Requests(), 1);
    const std::string request = Client.Lines.Last("(CompleteMissionRequest){");
    EXPECT_NE(request.find("isVictory=True"), std::string::npos) << request;
    EXPECT_NE(request.find("coopStatus=1"), std::string::npos) << "alone: " << request;
}

// Its entries give the stage its length: the last one at 100 and a margin, within the authored 500.
TEST_F(StageEnd, AnEntryAppearsAtTheTopEdgeWhenTheStageReachesItAndTheLastOneSetsTheEnd) {
    Boot(2);
    Fly();
    // The end lies 14.22 units past the last entry at 100, which is half of a 28.44 unit screen.
    // At 1.6 a second, 114.22 units take about 71.4 seconds.
    EXPECT_NEAR(FlyToTheEnd(90), 114.222222f / 1.6f, 0.2f);
    EXPECT_EQ(State(), GameplayState::Completed);
    EXPECT_NEAR(Gameplay->Context()->Stage()->Controller()->Interpreter()->Position(), 114.222222f, 0.05f);
    ASSERT_FALSE(Enemies.empty());
    EXPECT_NEAR(Enemies[0].At, 10, 0.2f) << "16 at 1.6 a second";
    EXPECT_NEAR(Enemies[0].Position.y, GameCamera::ScreenRect().YMax(), 1.5f) << "at the top edge";
    Client.WaitUntil([&] { return InTheLobby(); });
    Client.Run(1);
    const std::string request = Client.Lines.Last("(CompleteMissionRequest){");
    EXPECT_NE(request.find("isVictory=True"), std::string::npos) << request;
    // The 71 matches the whole seconds of the flight, 114.22 / 1.6 = 71.39, and not the 114 units
    // scrolled. The comma in the search keeps a longer number such as 710 from passing.
    EXPECT_NE(request.find("distance=71,"), std::string::npos) << "the story counts distance: " << request;
}

TEST_F(StageEnd, ReachingTheEndShortOfTheKillingGoalFails) {
    Boot(3);
    Fly();
    const Ref<IGameplayScoreSystem> score = Gameplay->Context()->Score();
    EXPECT_EQ(score->KillsGoal(), 5);
    // The four scouts are reached between 4 / 1.6 = 2.5 and 7 / 1.6 = 4.4 seconds and are killed
    // as they come in. The battle still runs its full 25 seconds: the goal is judged at the
    // stage's end.
    EXPECT_NEAR(FlyToTheEnd(40), 25, 0.2f);
    EXPECT_EQ(score->Kills(), 4);
    EXPECT_EQ(State(), GameplayState::Failed) << "4 kills of the 5";
    Client.WaitUntil([&] { return InTheLobby(); });
    Client.Run(1);
    EXPECT_NE(Client.Lines.Last("(CompleteMissionRequest){").find("isVictory=False"), std::string::npos);
}

// Enemies left alone drift down and out of the screen; the third of them to escape fails the mission.
TEST_F(StageEnd, TheThirdEnemyToEscapeFailsTheMission) {
    Boot(4);
    Fly();
    // The player only watches: the scouts' fire must not end the battle first.
    Gameplay->Data()->PlayerShip->Body()->ChangeMaxHitpoints(1e9f);
    std::vector<std::string> escaped;
    Gameplay->ShipBecameOffscreenEvent.Add(this, [&](const Ship& ship) { escaped.push_back(ship.Node().Name()); });
    // FlyToTheEnd would not do here, as it kills each scout before it can escape.
    Client.WaitUntil([&] { return Over(); }, 60);
    EXPECT_EQ(State(), GameplayState::Failed);
    // The third escape ends the battle, so the fourth scout is not counted. The event and the
    // gameplay data have to agree on the number.
    EXPECT_EQ(escaped.size(), 3u);
    EXPECT_EQ(Gameplay->Data()->OffscreenShipsCount(), 3);
    Client.WaitUntil([&] { return InTheLobby(); });
    Client.Run(1);
    EXPECT_NE(Client.Lines.Last("(CompleteMissionRequest){").find("isVictory=False"), std::string::npos);
}

// As a speed effect holds it: the largest multiplier in force scales the stage's scrolling.
TEST_F(StageEnd, ASpeedOfTwoDoublesTheScrollingWhileItLastsAndOneOfZeroStopsTheStage) {
    Boot(1);
    Fly();
    // Measures the distance scrolled over a span of time, so the checks do not depend on where the
    // stage already stands.
    const auto scrolled = [&](float seconds) {
        const float from = Gameplay->Context()->Stage()->Controller()->Interpreter()->Position();
        Client.Run(seconds);
        return Gameplay->Context()->Stage()->Controller()->Interpreter()->Position() - from;
    };
    EXPECT_NEAR(scrolled(2), 3.2f, 0.05f);
    // A plain object is enough, as it only serves as the key under which the multiplier is held.
    const Ptr<Object> effect = Make<Object>();
    Gameplay->SetSpeedMultiplier(*effect, 2, 0);
    EXPECT_NEAR(scrolled(2), 6.4f, 0.05f);
    // The same key replaces the 2 with a 0. Under a second key the 2 would stay in force, being
    // the larger, and the stage would go on scrolling.
    Gameplay->SetSpeedMultiplier(*effect, 0, 0);
    EXPECT_NEAR(scrolled(2), 0, 1e-4f);
    // A stopped stage is not a finished one: the battle goes on, and the four measured spans add
    // up to 12.8 units of the stage's 40.
    EXPECT_EQ(State(), GameplayState::Started);
    Gameplay->RemoveSpeedMultiplier(*effect, 0);
    EXPECT_NEAR(scrolled(2), 3.2f, 0.05f) << "back to the stage's own speed";
}

TEST_F(StageEnd, FourSpawnsOfOneShipTenApartAreMetByThreePooledInstancesBeforePlay) {
    Boot(5);
    Fly();
    // One screen of stage, 28.44 units, holds at most three of the entries at 0, 10, 20 and 30.
    const Ref<SpawnPool> pool = AppController::Pool()->EnemyShipsPool();
    // A screen that starts at 0 reaches to 28.44 and takes in 0, 10 and 20. One that takes in 30
    // starts above 1.56 and has left 0 behind, so three instances can serve all four entries.
    int scouts = 0;
    // The sum runs over every pool whose prefab is a scout, so that instances spread over several
    // pools would be noticed too.
    for (const Ptr<PrefabPool>& prefabs : pool->PrefabPools())
        if (prefabs->Prefab() && prefabs->Prefab()->Name().find("scout") != std::string::npos)
            scouts += prefabs->TotalCount();
    EXPECT_EQ(scouts, 3);
}

} // namespace
} // namespace corvane

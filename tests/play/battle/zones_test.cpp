/*
 * Flies one-point probe missions on a client driver and checks how a stage behaves inside a boss
 * zone and inside a custom zone. Each suite first builds a sample variant whose mode file points
 * at its probe mission, and each test's constructor then boots client and server from that
 * package, so the variant must exist before the fixture does. A spawn listener sorts arriving
 * ships into the boss and the other enemies. The tests step the flight by conditions or seconds
 * and read the stage's position, zone, music and state between steps.
 */
#include "engine/canvas/graphics/label.h"
#include "game/ground/app/app_controller.h"
#include "game/ground/connection/data/model/progress_records.h"
#include "game/ground/content/configs/config_base.h"
#include "game/ground/content/configs/resource_system.h"
#include "game/ground/engine_utils/sound/i_sound_manager.h"
#include "game/ground/engine_utils/sound/sound_background_manager.h"
#include "game/model/battle/combat/body.h"
#include "game/model/battle/controller/gameplay_data.h"
#include "game/model/battle/controller/i_gameplay_context.h"
#include "game/model/battle/controller/i_gameplay_systems.h"
#include "game/model/battle/effects/bonus_config.h"
#include "game/model/battle/effects/bonus_holder.h"
#include "game/model/battle/gameplay_manager.h"
#include "game/model/battle/ships/ship.h"
#include "game/model/battle/ships/slot_point.h"
#include "game/model/coop/network/i_network_manager.h"
#include "game/model/coop/network/objects_manager.h"
#include "game/model/mechanics/mechanic_config.h"
#include "game/model/missions/stage_controller.h"
#include "game/model/missions/stage_interpreter.h"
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

// The story's first point plays a probe mission instead.
std::string ZoneModes(std::string_view mission) {
    // The edit works on the text, not on parsed YAML, so it leans on the file's layout and leaves
    // the rest of it as it was.
    std::ifstream file(SourceRoot() / "assets/configs/modes.yaml");
    std::stringstream text;
    text << file.rdbuf();
    std::string modes = text.str();
    // The newline belongs to the pattern: without it "- Number: 10" would match too.
    const size_t point = modes.find("- Number: 1\n");
    // Searching from the point's own line skips any mission named earlier in the file; the first
    // one after it is replaced up to its line end.
    const size_t at = modes.find("Mission: ", point);
    const size_t end = modes.find('\n', at);
    EXPECT_NE(point, std::string::npos);
    modes.replace(at, end - at, std::string("Mission: ") + std::string(mission));
    return modes;
}

// The record names are what Prepare writes into the mode file, and each leads on to its stage
// below: ProbeBoss to ProbeBossStage, ProbeCustom to ProbeCustomStage. A rename has to be made in
// all these places.
const char* const ZoneMissions = R"(type: GameMissionConfig
records:
  ProbeBoss: {Title: mission_first_contact_title, StageConfig: ProbeBossStage, EasyMusic: MissionMusic}
  ProbeCustom: {Title: mission_first_contact_title, StageConfig: ProbeCustomStage}
)";

// The Warden holds the boss zone from 50 to 70, and a drifter that roams until it is shot down the custom zone; an
// entry after each keeps the stage going.
const char* const ZoneStages = R"(type: MissionStageConfig
records:
  ProbeBossStage:
    Title: stage_driftline_title
    Length: 200
    ShipPrefabs: [scout, dreadnought]
    Ships:
      - {Data: {Position: [0, 50], PrefabId: 1}, SpeedMultiplier: 1, CustomAI: random, Tag: probe_boss, Score: 500}
      - {Data: {Position: [0, 120], PrefabId: 0}, SpeedMultiplier: 1, WaveId: 1, WaveSize: 1, Score: 10}
    TriggersBossFight:
      - {Position: 50, ZoneSize: 20, EnemyTags: [probe_boss], Time: 30, FreezeStage: true, FailAfterTimeLeft: true}
  ProbeCustomStage:
    Title: stage_driftline_title
    Length: 200
    ShipPrefabs: [scout, drifter]
    Ships:
      - {Data: {Position: [0, 55], PrefabId: 1}, SpeedMultiplier: 1, WaveId: 1, WaveSize: 1, Score: 10}
      - {Data: {Position: [0, 120], PrefabId: 0}, SpeedMultiplier: 1, WaveId: 2, WaveSize: 1, Score: 10}
    TriggersCustomZone:
      - {Position: 50, ZoneSize: 20, ForceWaitForEndZone: true, WaitForAllEnemiesDeath: true, Bonus: Plating}
)";

class Zones : public testing::Test, public Object {
protected:
    static void Prepare(std::string_view mission) {
        // The variant stays alive through the whole suite, since every fixture takes its package
        // from it; TearDownTestSuite deletes it after the last fixture is gone.
        Game = new SampleVariant({{"configs/modes.yaml", ZoneModes(mission)},
                                  {"configs/probe_missions.yaml", ZoneMissions},
                                  {"configs/probe_stages.yaml", ZoneStages}});
    }
    static void TearDownTestSuite() {
        delete Game;
        Game = nullptr;
    }

    Zones() {
        // Client and server get the same package, and before Boot, so that both work from the
        // probe configs.
        Client.Options.Package = Client.ServerSetup.Package = Game->Package();
        Client.Boot();
        Gameplay = AppController::Gameplay();
        Player = FlyStory(Client, *this);
        // The player neither fires nor falls: only the zone decides.
        Player->PauseWeapons(true, SlotPointMask::All, false);
        // Added after Player is set, because the handler tells the player's ship from enemies by
        // comparing with it. The boss is kept out of Enemies, so that list's size counts ordinary
        // spawns alone.
        AppController::Network()->Objects().ObjectSpawnEvent.Add(this, [this](Ref<SceneObject> object) {
            const Ref<Ship> ship = object ? object->GetComponent<Ship>() : nullptr;
            if (ship && ship->Body() && ship->Body()->BodyTag() == "probe_boss")
                Boss = ship;
            else if (ship && ship != Player)
                Enemies.push_back({ship, Position()});
        });
    }

    // Steps until the condition holds, keeping the player alive.
    void FlyUntil(const std::function<bool()>& condition, float patience) {
        // The healing sits in the polled condition, so it happens before each check. A body
        // already dead is left as it is.
        Client.WaitUntil(
            [&] {
                if (Player->Body() && !Player->Body()->IsDead())
                    Player->Body()->Heal(Player->Body()->HitpointsMax(), DamageReason::Damage);
                return condition();
            },
            patience);
    }
    void Fly(float seconds) {
        float flown = 0;
        // Time is counted as one FrameTime per check of the condition, and the extra second of
        // patience lets that count, not the timeout, end the wait.
        FlyUntil([&] { return (flown += Driver::FrameTime) >= seconds; }, seconds + 1);
    }

    // On the same scale as Position and ZoneSize in the stage records: a zone at 50 with size 20
    // ends at 70.
    float Position() const { return Gameplay->Context()->Stage()->Controller()->Interpreter()->Position(); }
    // Null while the stage is in no zone, which the tests use to see a zone begin and end.
    IStageZone* Zone() const { return Gameplay->Context()->Stage()->Controller()->CurrentZone(); }
    GameplayState State() const { return Gameplay->Data() ? Gameplay->Data()->State : GameplayState::None; }
    // The latest entry of the background history, or null before anything has played. Tests
    // compare these pointers to tell one track from another.
    static Ptr<SoundEventsChain> Music() {
        const std::vector<Ptr<SoundEventsChain>>& history = AppController::Sound()->Background()->History();
        return history.empty() ? nullptr : history.back();
    }
    bool TimerShown() { return Client.Get<Label>("Safe/Top/Timer/Time")->Node().IsActiveInHierarchy(); }

    // Into the zone, and two seconds on while the stage slows to a stop.
    void EnterTheZone() {
        EXPECT_FALSE(TimerShown()) << "the mission itself has no limit";
        // Taken before the zone begins; otherwise the change to the boss's music could not be told
        // from a mission that already played it.
        const Ptr<SoundEventsChain> mission = Music();
        FlyUntil([&] { return Zone() != nullptr; }, 60);
        ASSERT_TRUE(Boss);
        EXPECT_EQ(Music(), MechanicConfig::Instance()->BossMusic.Config());
        EXPECT_NE(Music(), mission);
        Fly(2);
        EXPECT_TRUE(TimerShown());
        // Read only after the two seconds of slowing, so that the next three can be held to a
        // hundredth.
        const float held = Position();
        EXPECT_GE(held, 50);
        EXPECT_LT(held, 70);
        Fly(3);
        EXPECT_NEAR(Position(), held, 0.01f) << "the stage stands still";
    }

    // One slot serves both suites: each fills it in its SetUpTestSuite and the shared teardown
    // empties it again.
    static inline SampleVariant* Game = nullptr;
    ClientDriver Client;
    Ref<GameplayManager> Gameplay;
    Ref<Ship> Player;
    Ref<Ship> Boss;
    struct Spawned {
        Ref<Ship> Ship;
        // The stage's position when the spawn was announced, not the ship's own place. Equal
        // values mean that the same stage entry came round again.
        float At;
    };
    std::vector<Spawned> Enemies;
};

class BossZone : public Zones {
protected:
    // Runs once before the suite's first fixture is constructed, which is when Game is first read.
    static void SetUpTestSuite() { Prepare("ProbeBoss"); }
};

class CustomZone : public Zones {
protected:
    static void SetUpTestSuite() { Prepare("ProbeCustom"); }

    static Ptr<BonusConfig> Plating() {
        // The same bonus that ProbeCustomStage names in its zone; the two must change together.
        return ResourceSystem::Load<BonusConfig>(ConfigUtils::IdOf("bonuses/Plating"));
    }
    bool HoldsThePlating() const { return Player->BonusHolder()->FindBonus(*Plating()) != nullptr; }
};

TEST_F(BossZone, KillingTheBossEndsItsZoneAtItsEndAndBringsTheMusicAndTheScrollingBack) {
    const Ptr<SoundEventsChain> mission = Music();
    EnterTheZone();
    Boss->Body()->Kill(DamageReason::Damage);
    Client.Step();
    EXPECT_EQ(Zone(), nullptr);
    // The stage stood somewhere from 50 to below 70, so being at 70 after a single step means that
    // it skipped the rest of the zone instead of scrolling through it.
    EXPECT_NEAR(Position(), 70, 0.1f);
    EXPECT_EQ(Music(), mission);
    Fly(3);
    EXPECT_GT(Position(), 72) << "the stage scrolls again";
    EXPECT_EQ(State(), GameplayState::Started);
}

TEST_F(BossZone, WaitingOutTheBossZonesTimeFailsTheMission) {
    EnterTheZone();
    // EnterTheZone has already flown 2 + 3 seconds in the zone, so this makes 29, still short of
    // the trigger's Time of 30. The wait of up to 6 seconds then spans the limit.
    Fly(24);
    EXPECT_EQ(State(), GameplayState::Started) << "five seconds are left";
    FlyUntil([&] { return State() != GameplayState::Started; }, 6);
    EXPECT_EQ(State(), GameplayState::Failed);
    // With the boss still alive, the failure comes from the time and not from its death.
    EXPECT_FALSE(Boss->Body()->IsDead());
}

TEST_F(CustomZone, ALivingEnemySendsTheStageBackToTheZonesStartToReplayItsWaveAndThePlayerHoldsItsBonus) {
    FlyUntil([&] { return Zone() != nullptr; }, 60);
    EXPECT_TRUE(HoldsThePlating()) << "the zone's bonus comes with it";
    FlyUntil([&] { return !Enemies.empty(); }, 10);
    // A Ref of its own, as the next spawn grows Enemies and may move its elements.
    const Ref<Ship> first = Enemies.front().Ship;
    // At its end the stage goes back to its start and brings the wave again, while the first drifter still roams.
    float highest = 0;
    FlyUntil(
        [&] {
            // The peak has to be kept on the way: by the time the second drifter arrives, the
            // stage has already gone back and Position no longer shows that it reached 70.
            highest = std::max(highest, Position());
            return Enemies.size() == 2;
        },
        30);
    EXPECT_GE(highest, 69.5f);
    EXPECT_LT(Position(), 60) << "back near 50";
    EXPECT_NEAR(Enemies[1].At, Enemies[0].At, 0.5f) << "the same entry once more";
    EXPECT_FALSE(first->Body()->IsDead());
    EXPECT_NE(Zone(), nullptr);
    EXPECT_TRUE(HoldsThePlating());

    // One of the two shot down: the zone still holds.
    first->Body()->Kill(DamageReason::Damage);
    // Leaves the zone a second to react, so that one ending wrongly on the first death would show.
    Fly(1);
    EXPECT_NE(Zone(), nullptr);
    EXPECT_TRUE(HoldsThePlating());
    // The last one: the zone ends when the stage reaches its end, and takes its bonus back.
    Enemies[1].Ship->Body()->Kill(DamageReason::Damage);
    FlyUntil([&] { return Zone() == nullptr; }, 15);
    EXPECT_FALSE(HoldsThePlating());
    EXPECT_GE(Position(), 69.5f);
    // The other entry, at 120, is still far ahead of the zone's end, so a third spawn here could
    // only be the wave replayed.
    EXPECT_EQ(Enemies.size(), 2u) << "no third pass";
}

} // namespace
} // namespace corvane

/*
 * Flies story points of the sample game through the whole client and checks how each flight ends.
 * Flight prepares the account and boots the client in its constructor, Start then opens the
 * mission, and each test steps the client until its own condition holds. The tests judge the
 * result twice: by the battle's state, and by the completion request found among the client's
 * lines once the lobby is back.
 */
#include "engine/scene/world.h"
#include "game/ground/app/app_controller.h"
#include "game/ground/connection/data/model/progress_records.h"
#include "game/ground/engine_utils/camera/game_camera.h"
#include "game/ground/scenes/i_loadscreen_manager.h"
#include "game/ground/scenes/i_scene_manager.h"
#include "game/ground/scenes/scene_manager_config.h"
#include "game/model/battle/ai/waypoint_ai.h"
#include "game/model/battle/combat/body.h"
#include "game/model/battle/controller/gameplay_data.h"
#include "game/model/battle/controller/i_gameplay_context.h"
#include "game/model/battle/controller/i_gameplay_systems.h"
#include "game/model/battle/gameplay_manager.h"
#include "game/model/battle/ships/ship.h"
#include "game/model/battle/ships/slot_point.h"
#include "game/model/mechanics/mechanic_config.h"
#include "game/model/missions/stage_controller.h"
#include "game/model/missions/stage_interpreter.h"
#include "game/model/modes/i_mode_manager.h"
#include "game/model/modes/mode_config.h"
#include "game/model/modes/mode_point_data.h"
#include "local_server/modes/mode_progress.h"
#include "support/client/client_driver.h"
#include "support/client/pilot.h"
#include "support/client/story_progress.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

namespace corvane {
namespace {

// One story flight of the sample game, alone against the local server, on an account that has cleared the points
// before it.
class Flight : public Object {
public:
    // The account hook is set before Boot so that it is in place when the account is made. It
    // holds its own copy of the point, so it does not depend on this parameter staying alive.
    explicit Flight(int point, uint64_t seed = 1) : Client(seed), _point(point) {
        Client.ServerSetup.ShapeNewAccount = [point](ServerData& model) {
            ServerData::Mode& story = ModeProgress::Record(model, StoryId(), ClientDriver::Epoch);
            // Stops short of the point to be flown: point 1 adds no record, point 3 adds records
            // for 1 and 2.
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
    }

    // Waits twice, first for the answer to the request and then for the battle to reach Started. A
    // failed assertion here returns from Start alone, not from the test that called it.
    void Start() {
        // Empty means no answer yet, which a plain bool could not tell from a refusal.
        std::optional<bool> started;
        AppController::Mode()->StartMission(
            {.Mode = ConfigId<ModeConfig>(StoryId().Id), .Point = _point, .Complexity = MissionComplexity::Easy},
            std::nullopt, {this, [&](bool ok, uint64_t) { started = ok; }});
        Client.WaitUntil([&] { return started.has_value(); });
        ASSERT_TRUE(*started);
        Client.WaitUntil([&] { return Gameplay->Data() && Gameplay->Data()->State == GameplayState::Started; });
    }

    // Without battle data the state reads as None, so Over is false and can be polled at any
    // moment.
    GameplayState State() const { return Gameplay->Data() ? Gameplay->Data()->State : GameplayState::None; }
    bool Over() const { return State() == GameplayState::Completed || State() == GameplayState::Failed; }
    int Requests() { return Client.Lines.Count("(CompleteMissionRequest){"); }

    // The scene's id alone is not enough: the loading screen must have gone too.
    void WaitForTheLobby() {
        Client.WaitUntil([&] {
            return AppController::Scene()->SceneId() == SceneManagerConfig::Instance()->LobbyScene.Id() &&
                   !AppController::Loading()->Active();
        });
        Client.Run(1);
    }

    // Declared ahead of Gameplay, so it is destroyed after that reference has been released.
    ClientDriver Client;
    Ref<GameplayManager> Gameplay;

private:
    int _point;
};

TEST(Missions, ThePilotWinsTheFirstMissionAndTheServerRecordsIt) {
    Flight flight(1);
    flight.Start();
    Pilot pilot(flight.Client);
    // Over also holds for a lost mission, so the state check below is what proves the win.
    ASSERT_TRUE(pilot.FlyUntil([&] { return flight.Over(); }, 150)) << "the mission ends within its length";
    pilot.Lift();
    EXPECT_EQ(flight.State(), GameplayState::Completed);
    flight.WaitForTheLobby();
    ASSERT_EQ(flight.Requests(), 1);
    const std::string request = flight.Client.Lines.Last("(CompleteMissionRequest){");
    EXPECT_NE(request.find("isVictory=True"), std::string::npos) << request;
    EXPECT_NE(request.find("deaths=0"), std::string::npos) << "the pilot dodged well enough to live: " << request;
}

TEST(Missions, AShipThatNeverMovesLosesTheThirdMission) {
    Flight flight(3);
    flight.Start();
    const Ref<Ship> ship = flight.Gameplay->Data()->PlayerShip;
    ASSERT_TRUE(ship);
    // Returns the frames it took, so the 5 * 60 below is five seconds at 60 frames a second.
    const int frames = flight.Client.WaitUntil([&] { return !ship->Body() || ship->Body()->IsDead(); }, 60);
    EXPECT_EQ(flight.State(), GameplayState::Started) << "it dies well before the end of the stage";
    EXPECT_GT(frames, 5 * 60) << "but not at once";
    // The offer to fly on comes as a window; turned down, the mission is lost.
    flight.Gameplay->Context()->Resurrect()->NoResurrect();
    // No frame runs after the refusal, so the state has to change within that call.
    EXPECT_EQ(flight.State(), GameplayState::Failed);
    flight.WaitForTheLobby();
    ASSERT_EQ(flight.Requests(), 1);
    EXPECT_NE(flight.Client.Lines.Last("(CompleteMissionRequest){").find("isVictory=False"), std::string::npos);
}

TEST(Missions, TheSecondMissionsRiderTakesABranchOfTheForkedRouteBelowTheTopAndLeavesUpward) {
    Flight flight(2);
    flight.Start();
    const Ref<Ship> ship = flight.Gameplay->Data()->PlayerShip;
    ASSERT_TRUE(ship);
    // The player neither fires nor falls: the rider lives to the route's end.
    ship->PauseWeapons(true, SlotPointMask::All, false);
    const auto stage = [&] { return flight.Gameplay->Context()->Stage()->Controller()->Interpreter()->Position(); };
    // The pointers serve as keys only and are not followed after the flight. A new key starts at
    // 0, which the maximum then raises.
    std::map<Ship*, float> widest;
    std::map<Ship*, float> deepest;
    std::set<Ship*> gone;
    const auto riders = [&] {
        std::vector<Ref<Ship>> found;
        for (const Ref<WaypointAI>& ai : flight.Client.GetWorld().FindComponents<WaypointAI>())
            if (ai->Node().IsActiveInHierarchy() && ai->Data() && ai->Data()->Ship)
                found.emplace_back(ai->Data()->Ship);
        return found;
    };
    flight.Client.WaitUntil(
        [&] {
            // Healed at every step, so that enemy fire does not end the flight before the route
            // does.
            if (ship->Body() && !ship->Body()->IsDead())
                ship->Body()->Heal(ship->Body()->HitpointsMax(), DamageReason::Damage);
            const float top = GameCamera::ScreenRect().YMax();
            for (const Ref<Ship>& rider : riders()) {
                const Vector3 at = rider->Node().Position();
                // The absolute value lets either branch count: x of -3 and of 3 both give 3.
                widest[rider.Get()] = std::max(widest[rider.Get()], std::abs(at.x));
                // Depth is taken only before position 142; from there on, being above the top edge
                // counts as having left. With the top at 10, a rider at y 7 is 3 deep.
                if (stage() < 142)
                    deepest[rider.Get()] = std::max(deepest[rider.Get()], top - at.y);
                else if (at.y > top)
                    gone.insert(rider.Get());
            }
            return stage() > 148 || flight.Over();
        },
        200);
    // Each rider seen adds a key, so a second one would make this 2.
    ASSERT_EQ(widest.size(), 1u) << "one scout took the route";
    for (const auto& [rider, x] : widest) {
        EXPECT_NEAR(x, 3, 0.3f) << "it went down one branch";
        EXPECT_GT(deepest[rider], 1.5f);
        EXPECT_LT(deepest[rider], 4.5f) << "and kept near the top edge";
        EXPECT_TRUE(gone.contains(rider)) << "and left upward at the end";
    }
}

} // namespace
} // namespace corvane

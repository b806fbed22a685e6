#include "game/ground/app/app_controller.h"
#include "game/ground/content/configs/config_base.h"
#include "game/model/battle/combat/body.h"
#include "game/model/battle/controller/gameplay_data.h"
#include "game/model/battle/controller/i_gameplay_context.h"
#include "game/model/battle/controller/i_gameplay_systems.h"
#include "game/model/battle/gameplay_manager.h"
#include "support/client/battle_flight.h"
#include "support/client/battle_watch.h"
#include "support/client/client_driver.h"
#include "support/client/pilot.h"
#include "support/client/story_progress.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

// A story point on an account that has cleared the points before it at Easy, and owns the Halcyon that point 7 is
// flown in.
class StoryPointFlight {
public:
    StoryPointFlight(int32_t point, MissionComplexity complexity) {
        client.ServerSetup.ShapeNewAccount = [point](ServerData& model) {
            CompletedUpTo(model, point - 1, ClientDriver::Epoch);
            model.items->push_back(
                {.Config = ResourceId(ConfigUtils::IdOf("ships/Halcyon")), .Id = ItemId(40), .Count = 1});
        };
        client.Boot();
        client.AllowLog("sending a body's hit points to the co-op partner");
        client.AllowLog("telling the co-op partner that a body is about to be destroyed");
        client.AllowLog("destroying a networked object through the co-op objects registry");
        gameplay = AppController::Gameplay();
        ship = FlyStory(client, owner, point, complexity);
    }

    GameplayState State() const { return gameplay->Data() ? gameplay->Data()->State : GameplayState::None; }

    Object owner;
    ClientDriver client;
    Ref<GameplayManager> gameplay;
    Ref<Ship> ship;
};

class StageFill : public testing::TestWithParam<int32_t> {};

// Within its first minute at Easy each stage fills the screen: a moment with six or more enemies and hostile shots
// on it at once, and the player's hull drawn at about a tenth of the canvas's width among them.
TEST_P(StageFill, TheFirstMinuteHasAFullScreenAndTheShipReadsAtAGlance) {
    StoryPointFlight flight(GetParam(), MissionComplexity::Easy);
    ASSERT_TRUE(flight.ship);
    const float width = HullWidthShare(*flight.ship);
    EXPECT_GT(width, 0.09f) << "the hull is about a tenth of the width";
    EXPECT_LT(width, 0.13f) << "and no more";
    Pilot pilot(flight.client);
    int most = 0;
    const bool full = pilot.FlyUntil(
        [&] {
            most = std::max(most, CountOnScreen().Total());
            return most >= 6;
        },
        60);
    pilot.Lift();
    EXPECT_TRUE(full) << "at most " << most << " enemies and shots at once in the first minute";
    flight.gameplay->AbortGame();
}

INSTANTIATE_TEST_SUITE_P(EachStoryPoint, StageFill, testing::Range(1, 14),
                         [](const testing::TestParamInfo<int32_t>& info) {
                             return "Point" + std::to_string(info.param);
                         });

// The first stage, on a flight after the first, has no steering hold: its scouts are on the screen within its first
// seconds and keep coming, so that no stretch of five seconds of its first half minute is empty.
TEST(StageRhythm, TheFirstStageOpensWithScoutsOnTheScreen) {
    StoryPointFlight flight(1, MissionComplexity::Easy);
    ASSERT_TRUE(flight.ship);
    Pilot pilot(flight.client);
    BattleWatch watch;
    constexpr float Step = 1 / 60.0f;
    for (int frame = 0; frame < 30 * 60 && flight.State() == GameplayState::Started; ++frame) {
        pilot.Fly(Step);
        watch.Frame(Step);
    }
    pilot.Lift();
    EXPECT_GE(watch.Seconds(), 29.0f) << "the flight lasts the half minute";
    EXPECT_LT(watch.LongestEmpty(), 5.0f) << "the longest empty stretch ends at " << watch.LongestEmptyEnd() << " s";
    flight.gameplay->AbortGame();
}

class StillShipAtHard : public testing::TestWithParam<int32_t> {};

// The last point of the prologue and of each chapter, flown at Hard by a ship that never moves: it is shot down well
// before the stage's end, and turning down the offer to fly on loses the mission.
TEST_P(StillShipAtHard, IsShotDownAndLosesTheMission) {
    StoryPointFlight flight(GetParam(), MissionComplexity::Hard);
    ASSERT_TRUE(flight.ship);
    const Ref<Ship> ship = flight.ship;
    flight.client.WaitUntil([&] { return !ship->Body() || ship->Body()->IsDead(); }, 100);
    ASSERT_TRUE(!ship->Body() || ship->Body()->IsDead()) << "it is shot down within 100 seconds";
    if (flight.State() == GameplayState::Started)
        flight.gameplay->Context()->Resurrect()->NoResurrect();
    EXPECT_EQ(flight.State(), GameplayState::Failed);
}

INSTANTIATE_TEST_SUITE_P(LastOfEachChapter, StillShipAtHard, testing::Values(3, 8, 13),
                         [](const testing::TestParamInfo<int32_t>& info) {
                             return "Point" + std::to_string(info.param);
                         });

} // namespace
} // namespace corvane

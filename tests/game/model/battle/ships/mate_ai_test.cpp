/*
 * Flies drones beside a master ship with each kind of mate AI and compares their positions with
 * the mount they belong to. The fixture ties a drone to a mount, hands both to the AI through its
 * data, and then calls the AI's update directly in fixed 0.02 s steps. The tests cover roaming in
 * a ring sector, shuttling between two points, circling, and following a fixed spot, along with
 * the mirroring of the left side.
 */
#include "game/model/battle/ai/mate_ai.h"

#include "ship_fixture.h"

#include <gtest/gtest.h>

#include <cmath>

namespace corvane {
namespace {

constexpr float Degrees = 180.0f / 3.14159265358979f;

// A master ship with drone mounts one unit to each side, and drones attached there flown by the mate AI kinds.
class MateAITest : public ShipFixture {
protected:
    MateAITest() { Live(Master, BodyLayer::LocalPlayer); }

    struct Drone {
        Ref<corvane::Ship> Ship;
        Ptr<AIData> Data;
    };

    template <class T>
    Drone Fly(const Ref<SlotPoint>& mount, const std::function<void(T&)>& setup, Ref<T>& ai) {
        const Ref<corvane::Ship> ship = MakeShip({}, "drone", mount->Node().Position().XY());
        Live(ship, BodyLayer::LocalPlayerDrone);
        // The owner and mount are set before the AI is initialised, and so is the data's AiPoint
        // below, so Init already finds the drone attached.
        ship->SetOwner(Master->Body(), mount, false);
        ai = SceneObject::Create("mate ai")->AddComponent<T>();
        if (setup)
            setup(*ai);
        const Ptr<AIData> data = Make<AIData>(ship, StageLayer::Player);
        data->AiPoint = Ref<SceneObject>(&mount->Node());
        ai->Init(data);
        return {ship, data};
    }

    // Advances only the AI, not the whole test world, and calls the optional check after every
    // update, so a rule can be tested along the whole path and not just at its end.
    static void Run(AIBase& ai, float seconds, const std::function<void()>& each = {}) {
        // Rounding matters because 0.02 has no exact float value: a quotient just under 50 would
        // be cut to 49 steps.
        for (int step = 0, steps = static_cast<int>(std::lround(seconds / 0.02f)); step < steps; ++step) {
            ai.GameplayUpdate(0.02f);
            if (each)
                each();
        }
    }

    Ref<Ship> Master =
        MakeShip({{SlotPointType::Drone, SlotKind::Left, 0}, {SlotPointType::Drone, SlotKind::Right, 0}});
    // The mounts are taken from Master, so both must stay declared after it: members are
    // initialised in order of declaration.
    Ref<SlotPoint> Left = Master->SlotPoints()[0];
    Ref<SlotPoint> Right = Master->SlotPoints()[1];
};

TEST_F(MateAITest, TheRightDroneRoamsItsRingSectorAndTheLeftOneMirrorsIt) {
    Left->Node().SetLocalPosition({-1, 0, 0});
    Right->Node().SetLocalPosition({1, 0, 0});
    for (const auto& [mount, low, high] : {std::tuple{Right, 45.0f, 135.0f}, std::tuple{Left, -135.0f, -45.0f}}) {
        Ref<MateAI> ai;
        const Drone drone = Fly<MateAI>(mount, [](MateAI& a) { SetField(a, "BaseMoveSpeed", 4.0f); }, ai);
        EXPECT_EQ(drone.Data->MateAIMinAngle, low);
        EXPECT_EQ(drone.Data->MateAIMaxAngle, high);
        int picks = 0;
        Vector3 lastSpot = drone.Data->MateAINextPosition;
        // Works with the spot relative to the mount, since the sector moves with the master. A
        // changed spot counts as a new pick.
        const auto check = [&] {
            const Vector2 spot = (drone.Data->MateAINextPosition - mount->Node().Position()).XY();
            if (drone.Data->MateAINextPosition != lastSpot) {
                ++picks;
                lastSpot = drone.Data->MateAINextPosition;
            }
            // With x given first the angle is measured from straight up, positive to the right: an
            // offset of (1, 0) gives 90 and (-1, 0) gives -90, the middles of the two sectors.
            const float angle = std::atan2(spot.x, spot.y) * Degrees;
            EXPECT_GE(spot.Length(), 0.5f - 1e-4f);
            EXPECT_LE(spot.Length(), 1.5f + 1e-4f);
            EXPECT_GE(angle, low - 1e-3f);
            EXPECT_LE(angle, high + 1e-3f);
            // Once settled the drone is where its spot is.
            if (drone.Data->MoveType == MoveType::None)
                EXPECT_LT(Vector3::Distance(drone.Ship->Position(), drone.Data->MateAINextPosition), 0.05f);
        };
        // The flight out to the first spot runs unchecked, and the check after it sets the base
        // for counting later picks.
        Run(*ai, 1.0f);
        check();
        Run(*ai, 12.5f, check);
        EXPECT_GE(picks, 3); // every 3 s, and the first flight out
        // The owner's move carries the spot out of the sector: the drone flies back to the same place by its mount.
        const Vector2 before = (drone.Data->MateAINextPosition - mount->Node().Position()).XY();
        Master->SetPosition(Master->Position() + Vector3(0, 5, 0));
        Run(*ai, 2.0f);
        const Vector2 after = (drone.Ship->Position() - mount->Node().Position()).XY();
        EXPECT_NEAR(after.x, before.x, 0.05f);
        EXPECT_NEAR(after.y, before.y, 0.05f);
        ai->Node().Destroy();
    }
}

TEST_F(MateAITest, ARepickKeepsAQuarterOfTheRangeFromTheLastValue) {
    // The values are random, so many draws are taken. A last value of 40 and a gap of 25 leave the
    // bands 0 to 15 and 65 to 100.
    for (int i = 0; i < 200; ++i) {
        const float value = MateAI::GetRandomValue(0, 100, 40, 25);
        EXPECT_TRUE((value >= 0 && value <= 15) || (value >= 65 && value <= 100)) << value;
    }
    // With no room below, only the high band is left; with none at all, the value stays at the band's start.
    EXPECT_GE(MateAI::GetRandomValue(0, 100, 10, 25), 35);
    // Here 5 - 25 lies below the range and 5 + 25 above it, so the result is exactly 30, outside
    // the 0 to 10 asked for.
    EXPECT_EQ(MateAI::GetRandomValue(0, 10, 5, 25), 30);
}

TEST_F(MateAITest, AFrontDroneShuttlesBetweenItsPointsAndSitsOnTheFirstWhenTheyAreEqual) {
    Ref<MateFrontAI> ai;
    const Drone drone = Fly<MateFrontAI>(
        Right,
        [](MateFrontAI& a) {
            a.FirstPoint = {0, 1};
            a.SecondPoint = {0, 3};
        },
        ai);
    const Vector2 mount = Right->Node().Position().XY();
    // A single update is enough to put the drone on its first point, with no flight from the
    // mount.
    ai->GameplayUpdate(0.02f);
    EXPECT_NEAR(drone.Ship->Position().y, mount.y + 1, 1e-4f);
    // Each 2 s run covers the two units between the points once, first up and then back down.
    Run(*ai, 2.0f);
    EXPECT_NEAR(drone.Ship->Position().y, mount.y + 3, 0.03f);
    Run(*ai, 2.0f);
    EXPECT_NEAR(drone.Ship->Position().y, mount.y + 1, 0.03f);

    Ref<MateFrontAI> still;
    // Equal points leave no path to travel, so the drone has to hold its place instead of deriving
    // a direction or progress from a zero length.
    const Drone parked = Fly<MateFrontAI>(
        Left,
        [](MateFrontAI& a) {
            a.FirstPoint = {2, 1};
            a.SecondPoint = {2, 1};
        },
        still);
    Run(*still, 1.0f);
    const Vector2 at = parked.Ship->Position().XY();
    EXPECT_NEAR(at.x, Left->Node().Position().x - 2, 1e-4f); // mirrored on the left
    EXPECT_NEAR(at.y, Left->Node().Position().y + 1, 1e-4f);
}

TEST_F(MateAITest, ACirclingDroneGoesRoundInFourSecondsAtNinetyDegreesASecond) {
    Ref<MateAroundAI> ai;
    const Drone drone = Fly<MateAroundAI>(
        Right,
        [](MateAroundAI& a) {
            // For this AI the speed is an angular one, in degrees a second, so the radius does not
            // change the time of a turn.
            SetField(a, "BaseMoveSpeed", 90.0f);
            a.Radius = 2;
        },
        ai);
    const Vector2 mount = Right->Node().Position().XY();
    Run(*ai, 1.0f, [&] { EXPECT_LE(std::abs(ai->Angle()), 360); });
    // A quarter turn counter-clockwise from straight above.
    EXPECT_NEAR(drone.Ship->Position().x, mount.x - 2, 0.05f);
    EXPECT_NEAR(drone.Ship->Position().y, mount.y, 0.05f);
    // Three more seconds complete the four-second turn and bring the drone back to its start, two
    // units above the mount.
    Run(*ai, 3.0f);
    EXPECT_NEAR(drone.Ship->Position().x, mount.x, 0.05f);
    EXPECT_NEAR(drone.Ship->Position().y, mount.y + 2, 0.05f);
    // Twenty seconds are five more turns, or 1800 degrees, so an angle that was only added up
    // would break the 360 limit.
    Run(*ai, 20.0f, [&] { EXPECT_LE(std::abs(ai->Angle()), 360); });
}

TEST_F(MateAITest, AFollowingDroneFliesToItsSpotInEveryLifeOfItsPooledAI) {
    // The spot is the mount's position plus the Shift of (0, 1) given to the AI.
    const Vector2 home = Right->Node().Position().XY() + Vector2(0, 1);
    Ref<SimpleMateAI> ai;
    const Drone first = Fly<SimpleMateAI>(Right, [](SimpleMateAI& a) { a.Shift = {0, 1}; }, ai);
    Run(*ai, 3.0f);
    ASSERT_NEAR(Vector2::Distance(first.Ship->Position().XY(), home), 0, 1e-4f);

    // Back to the pool, then a new drone at the same mount, as after the master's resurrection.
    ai->Node().SetActive(false);
    // The same AI object is reused, so what it remembers of the first flight must not reach the
    // second.
    ai->Node().SetActive(true);
    const Ref<corvane::Ship> second = MakeShip({}, "drone", Right->Node().Position().XY());
    Live(second, BodyLayer::LocalPlayerDrone);
    second->SetOwner(Master->Body(), Right, false);
    const Ptr<AIData> data = Make<AIData>(second, StageLayer::Player);
    data->AiPoint = Ref<SceneObject>(&Right->Node());
    // The second drone starts at the mount, one unit from its spot. If the AI still took itself as
    // arrived, the drone would stay there and the last check would fail.
    ai->Init(data);
    Run(*ai, 3.0f);
    EXPECT_NEAR(Vector2::Distance(second->Position().XY(), home), 0, 1e-4f);
}

} // namespace
} // namespace corvane

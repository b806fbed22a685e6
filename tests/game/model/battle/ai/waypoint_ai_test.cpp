/*
 * Flies a ship along numbered waypoints and checks the sampled route, the ship's place on it and
 * where the route ends. The test sets the stage position and the script on a derived AI, then
 * calls GameplayUpdate, which turns the position into an x from the samples and a distance below
 * the screen top. The place on the route is the stage position less the current offset; once that
 * passes the last waypoint, the AI has ended and sends the ship upward.
 */
#include "game/model/battle/ai/waypoint_ai.h"

#include "game/model/battle/ai/ai_kinds_fixture.h"
#include "game/model/missions/mission_stage_config.h"

namespace corvane {
namespace {

// Reads the stage position and the stage script that the test sets.
class StagedWaypointAI final : public WaypointAI {
public:
    float Position = 0;
    Ptr<MissionStageConfig> Script;

protected:
    float StagePosition() const override { return Position; }
    Ptr<MissionStageConfig> StageScript() const override { return Script; }
};

WayPointConfig Point(int32_t number, Vector2 position, float offset, std::vector<int32_t> next = {}) {
    WayPointConfig point;
    point.Number = number;
    point.Position = position;
    point.Offset = offset;
    // With no successors given, the config keeps its own default for NextNumbers instead of
    // getting an empty list.
    if (!next.empty())
        point.NextNumbers = std::move(next);
    return point;
}

class WaypointAITest : public AIKindsFixture {
protected:
    Ref<StagedWaypointAI> Follow(const Flying& f, std::vector<WayPointConfig> points) {
        const auto script = Make<MissionStageConfig>();
        script->WayPoints = std::move(points);
        return Start<StagedWaypointAI>(f, [&](StagedWaypointAI& ai) { ai.Script = script; });
    }
};

TEST_F(WaypointAITest, TheRouteIsSampledFiveTimesAUnitAlongItsCurve) {
    const Flying f = MakeShip({0, 0});
    // The waypoints are listed in reverse to show that the route follows their numbers and links,
    // not their order in the script.
    const Ref<StagedWaypointAI> ai = Follow(f, {Point(2, {40, 12}, 0), Point(1, {20, 10}, 0, {2})});
    EXPECT_FLOAT_EQ(ai->MinPosition(), 10);
    EXPECT_FLOAT_EQ(ai->MaxPosition(), 12);
    // Through two points the natural curve is the straight line: 2 units of x a sample.
    ASSERT_EQ(ai->SplineX().size(), 10);
    for (size_t j = 0; j < 10; ++j)
        EXPECT_NEAR(ai->SplineX()[j], 20 + 2.0f * static_cast<float>(j), 1e-3f) << j;

    // Position 10.5 is 0.5 * 5 = 2.5 samples into the route, halfway between the samples 24 and
    // 26. With an offset of 0 the ship sits on the top edge, at y = 100.
    ai->Position = 10.5f;
    ai->GameplayUpdate(0.02f);
    EXPECT_NEAR(f.Ship->Position().x, 25, 1e-3f);
    EXPECT_NEAR(f.Ship->Position().y, 100, 1e-3f);
}

TEST_F(WaypointAITest, TheDistanceBelowTheScreenTopEasesFromWaypointToWaypoint) {
    const Flying f = MakeShip({0, 0});
    // Triggers at 30 and 42.
    const Ref<StagedWaypointAI> ai = Follow(f, {Point(1, {20, 10}, 20, {2}), Point(2, {40, 12}, 30)});
    SetField(*ai, "BaseRotationSpeed", 0.0f);
    struct Step {
        float Position;
        float Offset;
    };
    // A waypoint triggers at its position plus its offset: 10 + 20 = 30 and 12 + 30 = 42. Before
    // the first trigger the offset grows from 0 at position 0, so 15 gives 15 / 30 * 20 = 10.
    // Between the two, 36 is halfway from 20 to 30, and after the last trigger the offset stays at
    // 30.
    const Step steps[] = {{15, 10}, {29, 19.333f}, {30, 20}, {36, 25}, {42, 30}, {45, 30}};
    for (const Step& step : steps) {
        ai->Position = step.Position;
        ai->GameplayUpdate(0.02f);
        EXPECT_NEAR(ai->GetCurrentOffset(), step.Offset, 1e-3f) << step.Position;
        // After the end the AI no longer places the ship by the offset, so its height is compared
        // only while the route lasts.
        if (!ai->Ended())
            EXPECT_NEAR(f.Ship->Position().y, 100 - step.Offset, 1e-3f) << step.Position;
    }
    // Past the route's end (45 - 30 = 15 > 12) it flies up, and its rotation was never touched.
    EXPECT_TRUE(ai->Ended());
    EXPECT_EQ(f.Data->MoveType, MoveType::Direction);
    ExpectNear(f.Data->TargetDirection, {0, 1, 0});
    EXPECT_EQ(f.Ship->Rotation(), Quaternion::Identity);
}

TEST_F(WaypointAITest, TheShipTurnsAlongTheRouteWhenItMayTurn) {
    const Flying f = MakeShip({0, 0});
    const Ref<StagedWaypointAI> ai = Follow(f, {Point(1, {20, 10}, 0, {2}), Point(2, {40, 30}, 0)});
    // Fast enough for one update of 0.5 s to finish the turn, so the test can compare the final
    // heading.
    SetField(*ai, "BaseRotationSpeed", 1000.0f);
    ai->Position = 15;
    ai->GameplayUpdate(0.5f);
    // Rightward and up along the line: the nose points at (1, 1).
    ExpectNear(f.Ship->Rotation() * Vector3(0, 1, 0), Vector3(1, 1, 0).Normalized(), 0.02f);
}

TEST_F(WaypointAITest, TheWalkEndsAtAMissingNumberOrAWaypointItHasVisited) {
    struct Case {
        const char* Name;
        std::vector<WayPointConfig> Points;
        float Max;
    };
    // Waypoint 3 of the first case is in the script, but no link leads to it, so the route stops
    // at 12. In the cycle the link back to 1 is not followed, which leaves 14 as the end.
    const Case cases[] = {
        {"a missing number", {Point(1, {20, 10}, 0, {2}), Point(2, {30, 12}, 0, {7}), Point(3, {40, 20}, 0)}, 12},
        {"a cycle", {Point(1, {20, 10}, 0, {2}), Point(2, {30, 12}, 0, {3}), Point(3, {40, 14}, 0, {1})}, 14},
        {"a single waypoint", {Point(1, {20, 10}, 0, {1})}, 10},
    };
    for (const Case& c : cases) {
        const Flying f = MakeShip({0, 0});
        const Ref<StagedWaypointAI> ai = Follow(f, c.Points);
        EXPECT_FLOAT_EQ(ai->MaxPosition(), c.Max) << c.Name;
        // A single waypoint has no length and gives (10 - 10) * 5 = 0 samples, so the update below
        // also runs on an empty table.
        EXPECT_EQ(ai->SplineX().size(), static_cast<size_t>((c.Max - 10) * 5)) << c.Name;
        ai->Position = 100;
        ai->GameplayUpdate(0.02f);
        EXPECT_TRUE(ai->Ended()) << c.Name;
    }
}

TEST_F(WaypointAITest, AFallingRouteIsReportedAndStillFlown) {
    // The text has to match the logged message, including its spelling.
    Logs.Expect("[WaypointAI] WP#3 is lower then prew WP");
    const Flying f = MakeShip({0, 0});
    const Ref<StagedWaypointAI> ai =
        Follow(f, {Point(1, {20, 10}, 0, {2}), Point(2, {40, 14}, 0, {3}), Point(3, {30, 12}, 0)});
    EXPECT_FLOAT_EQ(ai->MinPosition(), 10);
    // The range covers the highest waypoint, not the last one linked, which is at 12.
    EXPECT_FLOAT_EQ(ai->MaxPosition(), 14);
    // The curve still passes through each waypoint, in order of position.
    ASSERT_EQ(ai->SplineX().size(), 20);
    EXPECT_NEAR(ai->SplineX().front(), 20, 1e-3f);
    // Waypoint 3 lies at position 12, and (12 - 10) * 5 = 10 is its sample. It comes before
    // waypoint 2 although the links name it later.
    EXPECT_NEAR(ai->SplineX()[10], 30, 1e-3f);
}

TEST_F(WaypointAITest, WithoutWaypointsTheShipIsLeftToTheBase) {
    const Flying f = MakeShip({30, 30});
    const Ref<StagedWaypointAI> ai = Follow(f, {});
    EXPECT_TRUE(ai->Ended());
    ai->Position = 5;
    ai->GameplayUpdate(0.5f);
    ExpectNear(f.Ship->Position(), {30, 30, 0});

    // Released and started again on a route, the pooled AI starts afresh.
    ai->Node().SetActive(false);
    // The route is replaced while the AI is inactive. Init then has to read the new script and
    // clear the ended state left by the empty one.
    ai->Script->WayPoints = std::vector<WayPointConfig>{Point(1, {20, 10}, 0, {2}), Point(2, {40, 12}, 0)};
    ai->Node().SetActive(true);
    ai->Init(f.Data);
    EXPECT_FALSE(ai->Ended());
    EXPECT_EQ(ai->SplineX().size(), 10);
}

} // namespace
} // namespace corvane

/*
 * Flies the chasing and the roaming AI on a ship whose selector hands out the target that the test
 * put in it. Fields are set in the callback of Start, because Init runs right after it and may
 * already begin a move. Ticks then advance time in fixed steps, and the results are read from the
 * ship's position and the shared AI data. The interval and grid arithmetic is checked apart,
 * without a battle.
 */
#include "game/model/battle/ai/chaser_ai.h"

#include "base/math/random.h"
#include "game/model/battle/ai/ai_kinds_fixture.h"

namespace corvane {
namespace {

class ChaserAITest : public AIKindsFixture {};

// The ends of a sweep come in the order of travel, so either may be the larger: 60 to 40 covers
// 50, and it meets 40 to 30 at the shared 40.
TEST(ChaserAI, IntervalsCrossWheneverTheClosedIntervalsOverlap) {
    struct Case {
        float A1, A2, B1, B2;
        bool Expected;
    };
    const Case cases[] = {
        {60, 40, 50, 50, true},  // a target that holds still inside the ship's sweep
        {50, 50, 60, 40, true},  // a ship that holds still inside the target's sweep
        {40, 60, 55, 70, true},  // partly
        {60, 40, 40, 30, true},  // touching ends
        {40, 45, 50, 60, false}, // apart
        {45, 40, 60, 50, false}, // apart, either order
    };
    for (const Case& c : cases)
        EXPECT_EQ(ChaserAI::IntervalsCross(c.A1, c.A2, c.B1, c.B2), c.Expected)
            << c.A1 << " " << c.A2 << " " << c.B1 << " " << c.B2;
}

// The player is 30 units to the side, so the shared height starts the chase, not nearness. The 20
// units down from 80 to 60 take 2 s at 10 a second, which the ticks of 1.9 s and 0.2 s enclose.
TEST_F(ChaserAITest, AChaserWaitingInLineStartsWhenItPassesAPlayerWhoHoldsStill) {
    const Flying f = MakeShip({50, 80});
    f.Selector->Target = Player({20, 60});
    const Ref<ChaserAI> ai = Start<ChaserAI>(f, [](ChaserAI& chaser) {
        chaser.WaitInLine = true;
        SetField(chaser, "BaseMoveSpeed", 10.0f);
    });
    // It flies in toward the centre, down, and passes the player's height after 2 s.
    Tick(*ai, 1.9f);
    EXPECT_EQ(f.Data->ChaserAIState, ChaserAIState::Wait);
    EXPECT_FALSE(std::isnan(f.Data->ChaserAILastPosition.y));
    Tick(*ai, 0.2f);
    EXPECT_EQ(f.Data->ChaserAIState, ChaserAIState::Chasing);
    EXPECT_NEAR(f.Ship->Position().y, 60, 0.3f);
    EXPECT_EQ(f.Data->ChaserAIPrevTarget, f.Selector->Target);
}

TEST_F(ChaserAITest, AChaserMovingToAPointStopsItsDistanceAwayAndStaysThere) {
    const Flying f = MakeShip({50, 50});
    f.Selector->Target = Player({50, 20});
    const Ref<ChaserAI> ai = Start<ChaserAI>(f, [](ChaserAI& chaser) {
        chaser.DelayTime = 0;
        chaser.IsMoveToPoint = true;
        chaser.TargetDistance = 3;
        chaser.TargetChaseSpeed = 10;
    });
    // The ship starts 30 away and stops 3 short, so 27 units at 10 a second take 2.7 s; the rest
    // of the 5 s shows that it holds there.
    Tick(*ai, 5);
    EXPECT_EQ(f.Data->ChaserAIState, ChaserAIState::Chasing);
    EXPECT_NEAR(Vector3::Distance(f.Ship->Position(), {50, 20, 0}), 3, 1e-3f);
    EXPECT_FALSE(ai->AllowApplyVectorWorldSpeed());
    // The target moves off: the chase follows at its distance.
    f.Selector->Target->Node().SetPosition({60, 20, 0});
    Tick(*ai, 3);
    EXPECT_NEAR(Vector3::Distance(f.Ship->Position(), {60, 20, 0}), 3, 1e-3f);
}

TEST_F(ChaserAITest, ARunningChaseReAimsByItsPeriodAndEndsOrSwitchesWhenItsTargetGoes) {
    struct Case {
        const char* Name;
        float Period;
        bool TargetChange;
        ChaserAIState Expected;
        bool Switched;
    };
    const Case cases[] = {
        {"never re-aims", -1, false, ChaserAIState::Chasing, false},
        {"ends", 0, false, ChaserAIState::End, false},
        {"picks a new target", 0, true, ChaserAIState::Chasing, true},
    };
    for (const Case& c : cases) {
        const Flying f = MakeShip({50, 80});
        const Ref<Body> first = Player({50, 20});
        const Ref<Body> second = Player({80, 80});
        f.Selector->Target = first;
        const Ref<ChaserAI> ai = Start<ChaserAI>(f, [&](ChaserAI& chaser) {
            chaser.DelayTime = 0;
            chaser.CorrectionPeriod = c.Period;
            chaser.TargetChange = c.TargetChange;
        });
        Tick(*ai, 0.1f);
        ASSERT_EQ(f.Data->ChaserAIState, ChaserAIState::Chasing) << c.Name;
        ExpectNear(f.Data->TargetDirection, {0, -1, 0});
        // The kill and the new answer both fall between two ticks. With a period of -1 the chase
        // keeps its heading, while a period of 0 makes it notice the loss within the next 0.1 s
        // and then end or switch.
        first->Kill(DamageReason::Destroy);
        f.Selector->Target = second;
        Tick(*ai, 0.1f);
        EXPECT_EQ(f.Data->ChaserAIState, c.Expected) << c.Name;
        EXPECT_EQ(f.Data->ChaserAITarget == second, c.Switched) << c.Name;
        // The ship has flown down a little before it turns to (80, 80), so the heading is close to
        // (1, 0, 0) but not equal to it.
        if (c.Switched)
            EXPECT_GT(f.Data->TargetDirection.x, 0.9f) << c.Name;
        else
            ExpectNear(f.Data->TargetDirection, {0, -1, 0});
        for (const Ref<SceneObject>& node :
             {Ref<SceneObject>(&f.Ship->Node()), Ref<SceneObject>(&ai->Node()), Ref<SceneObject>(&second->Node())})
            node->Destroy();
    }
}

// Once the roam stands on the centre, its next goal is where it already is. Such moves use up no
// time, so a tick that kept starting them until its time was spent would not return.
TEST_F(ChaserAITest, AChaserWithoutATargetWaitsAndOneThatLosesItRoamsWithoutHangingTheTick) {
    const Flying f = MakeShip({50, 80});
    const Ref<ChaserAI> ai = Start<ChaserAI>(f, [](ChaserAI& chaser) {
        chaser.DelayTime = 0;
        chaser.RandomMoveOnTargetLost = true;
        chaser.RandomMoveRowsCount = 1;
        chaser.RandomMoveColumnsCount = 1;
        chaser.RandomMoveMinSpeed = chaser.RandomMoveMaxSpeed = 20;
    });
    Tick(*ai, 0.5f);
    EXPECT_EQ(f.Data->ChaserAIState, ChaserAIState::Wait);
    // 0.5 s is 25 steps, so more than 10 requests mean that a waiting chaser keeps asking after a
    // null answer.
    EXPECT_GT(f.Selector->Asked, 10);

    const Ref<Body> target = Player({50, 20});
    f.Selector->Target = target;
    Tick(*ai, 0.1f);
    ASSERT_EQ(f.Data->ChaserAIState, ChaserAIState::Chasing);
    target->Kill(DamageReason::Destroy);
    // A one-cell grid: the roam goes to its centre and, there, starts moves that take no time.
    Tick(*ai, 5);
    EXPECT_EQ(f.Data->ChaserAIState, ChaserAIState::Random);
    ExpectNear(f.Ship->Position(), {50, 50, 0});
}

TEST(RandomAI, TheGridSplitsTheScreenWithinItsBorders) {
    const auto expectRect = [](Rect actual, Rect expected) {
        EXPECT_NEAR(actual.x, expected.x, 1e-5f);
        EXPECT_NEAR(actual.y, expected.y, 1e-5f);
        EXPECT_NEAR(actual.width, expected.width, 1e-5f);
        EXPECT_NEAR(actual.height, expected.height, 1e-5f);
    };
    // The default margins take a tenth from each side: the corner moves by 1 of 10 and 2 of 20,
    // and 8 by 16 remain.
    expectRect(RandomAI::CalculateRealRect({0, 0, 10, 20}, Borders()), {1, 2, 8, 16});
    // Left, top, right, bottom: the bottom margin lifts the corner, the top one only shortens it.
    expectRect(RandomAI::CalculateRealRect({0, 0, 10, 20}, Borders(0.1f, 0.2f, 0.3f, 0.4f)), {1, 8, 6, 8});

    // 10 / 16 and 20 / 32 both give cells of 0.625, so the first centre lies at 0.3125. Below, 9.9
    // / 0.625 = 15.84 falls in column 15 and 0.7 / 0.625 = 1.12 in row 1.
    const Vector2 centre = RandomAI::GetCellCenter(0, 0, {0, 0, 10, 20}, 16, 32);
    EXPECT_FLOAT_EQ(centre.x, 0.3125f);
    EXPECT_FLOAT_EQ(centre.y, 0.3125f);
    int x = -1;
    int y = -1;
    EXPECT_TRUE(RandomAI::GetCurrentCell(x, y, {0, 0, 10, 20}, {9.9f, 0.7f}, 16, 32));
    EXPECT_EQ(x, 15);
    EXPECT_EQ(y, 1);
    // The right edge is outside: 10 / 0.625 = 16 is one past the last column. The failed call also
    // sets both indices to 0.
    EXPECT_FALSE(RandomAI::GetCurrentCell(x, y, {0, 0, 10, 20}, {10, 5}, 16, 32));
    EXPECT_EQ(x, 0);
    EXPECT_EQ(y, 0);

    // A draw never repeats the cell the position is in.
    ScopedRandom seeded(7);
    // (1, 1) lies in the left of two cells that are 5 wide, so the right one is the sole cell left
    // to draw.
    for (int i = 0; i < 50; ++i) {
        RandomAI::GetRandomCell(x, y, {0, 0, 10, 20}, {1, 1}, 2, 1);
        EXPECT_EQ(x, 1);
        EXPECT_EQ(y, 0);
    }

    // A grid authored without cells has one: its goal is the area's centre, also from the area's corner.
    for (const int cells : {0, -2}) {
        // With a single cell the rule against repeating has to give way, since (0, 0) already lies
        // in it; the goal is 10 / 2 and 20 / 2.
        const Vector2 goal = RandomAI::GetRandomPosition({0, 0, 10, 20}, {0, 0}, cells, cells);
        EXPECT_FLOAT_EQ(goal.x, 5) << cells;
        EXPECT_FLOAT_EQ(goal.y, 10) << cells;
    }
}

TEST_F(ChaserAITest, ARandomAIOnOneCellGoesToItsCentreAndStopsThere) {
    const Flying f = MakeShip({10, 10});
    const Ref<RandomAI> ai = Start<RandomAI>(f, [](RandomAI& roamer) {
        roamer.RowsCount = 1;
        roamer.ColumnsCount = 1;
    });
    EXPECT_EQ(f.Data->MoveType, MoveType::Point);
    ExpectNear(f.Data->TargetPosition, {50, 50, 0});
    EXPECT_FALSE(ai->AllowApplyVectorWorldSpeed());
    // The way is about 56.6 units long, so an average of 0.95 a second is enough to arrive within
    // 60 s.
    Tick(*ai, 60, 0.1f);
    ExpectNear(f.Ship->Position(), {50, 50, 0});
    EXPECT_EQ(f.Data->MoveType, MoveType::None);
}

} // namespace
} // namespace corvane

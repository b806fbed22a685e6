/*
 * Drives AIBase through a small scripted subclass and checks where the ship stands after given
 * amounts of time. A test starts a move, and GameplayUpdate spends the tick on it; if the move
 * ends early, MoveCompletedEvent fires and a move started by its handler gets the rest of the
 * tick. The kind of move, its direction and its path are kept in the AIData given to Init. Speeds
 * depend on the battle's base speed B and the stage's S, which is 2 here, with K = B / S.
 */
#include "game/model/battle/ai/ai_base.h"

#include "game/ground/engine_utils/curves/spline_data.h"
#include "game/model/battle/ai/path_config.h"
#include "game/model/battle/battle_fixture.h"
#include "game/model/battle/ships/ship.h"
#include "game/model/mechanics/mechanic_config.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

// An AI whose kind does what each test asks when a move ends.
class ScriptedAI final : public AIBase {
public:
    std::function<void(ScriptedAI&)> OnMoveCompleted;
    std::function<void()> OnTick;
    bool NoWorldPull = false;
    int Completed = 0;

    // Lets a test play a kind that refuses the world pull, as the last row of the pull table does.
    bool AllowApplyVectorWorldSpeed() const override { return !NoWorldPull; }

    using AIBase::UpdateMove;

protected:
    // The count goes up before the callback runs, so it is right even if the callback starts
    // another move. DoRelease disposes of the token, which ends the subscription that captures
    // this.
    void DoInit() override {
        _completed = MoveCompletedEvent.Subscribe(this, [this] {
            ++Completed;
            if (OnMoveCompleted)
                OnMoveCompleted(*this);
        });
    }
    void DoRelease() override { _completed.Dispose(); }
    void OnUpdate(float) override {
        if (OnTick)
            OnTick();
    }

private:
    Token _completed;
};

class AIBaseTest : public BattleFixture {
protected:
    static constexpr float StageBaseSpeed = 2;

    AIBaseTest() {
        Mechanics = ResourceSystem::CreateSingleton<MechanicConfig>();
        Mechanics->StageBaseSpeed = StageBaseSpeed;
        Mechanics->PlayerSpeed = 1;
        Gameplay->SetData(Data);
        Data->SetBaseSpeed(StageBaseSpeed);
        // The background runs at half the battle speed, which gives the B / 2 in the table of
        // pulls.
        Data->BackgroundSpeed->BaseValue = 0.5f;
    }

    struct Flying {
        Ref<Ship> Ship;
        Ref<ScriptedAI> AI;
        Ptr<AIData> Data;
    };

    // Puts the AI on an object of its own, whose name ai appears in the log of a broken AI. The
    // ship is prepared before AIData takes it, and Init comes last because it needs the data.
    Flying Fly(Vector2 at, StageLayer stageLayer = StageLayer::Player, BodyLayer layer = BodyLayer::NormalEnemy) {
        Plan plan;
        plan.At = at;
        plan.Layer = layer;
        plan.Radius = 0;
        const Made made = Spawn(plan);
        const Ref<Ship> ship = made.Node->AddComponent<Ship>();
        ship->OnPrepare();
        const Ref<ScriptedAI> ai = SceneObject::Create("ai")->AddComponent<ScriptedAI>();
        const Ptr<AIData> data = Make<AIData>(ship, stageLayer);
        ai->Init(data);
        return {ship, ai, data};
    }

    Ptr<MechanicConfig> Mechanics;
    Ptr<GameplayData> Data = Make<GameplayData>();
};

// The distance must stay strictly under the tolerance; moves along paths and splines pass a wider
// one, such as 0.3.
void ExpectOnPoint(Vector3 actual, Vector3 expected, float tolerance = 1e-4f) {
    EXPECT_LT(Vector3::Distance(actual, expected), tolerance)
        << "(" << actual.x << ", " << actual.y << ", " << actual.z << ")";
}

TEST_F(AIBaseTest, APointMoveEndsOnTheTargetAndHandsOnTheRestOfTheTick) {
    const Flying f = Fly({10, 10});
    int moves = 0;
    f.AI->OnMoveCompleted = [&](ScriptedAI& ai) {
        if (++moves == 1)
            ai.MoveIn({0, 1, 0}, 4);
    };
    f.AI->MoveTo({13, 10, 0}, 4, 0);
    // Three units at four a second take 0.75 s; the last 0.25 s flies up.
    f.AI->GameplayUpdate(1);
    ExpectOnPoint(f.Ship->Position(), {13, 11, 0});
    EXPECT_EQ(f.Data->MoveType, MoveType::Direction);
}

TEST_F(AIBaseTest, APointMoveKeepsItsDistanceToTheTarget) {
    const Flying f = Fly({10, 10});
    // The last argument is the distance to keep. One second at 5 leads to x = 15, and the 5 units
    // still left exceed the allowance of 3, so the move goes on.
    f.AI->MoveTo({20, 10, 0}, 5, 3);
    f.AI->GameplayUpdate(1);
    ExpectOnPoint(f.Ship->Position(), {15, 10, 0});
    EXPECT_EQ(f.Data->MoveType, MoveType::Point);
    // Within the allowance and one step it stops 3 short, having used 0.4 s of the second.
    EXPECT_NEAR(f.AI->UpdateMove(1), 0.6f, 1e-4f);
    ExpectOnPoint(f.Ship->Position(), {17, 10, 0});
    EXPECT_EQ(f.Data->MoveType, MoveType::None);

    // Already within the allowance, the ship stays put.
    f.AI->MoveTo({18, 10, 0}, 5, 3);
    // UpdateMove returns the time it did not use. The target is 1 away, under the allowance of 3,
    // so the whole second comes back.
    EXPECT_NEAR(f.AI->UpdateMove(1), 1, 1e-4f);
    ExpectOnPoint(f.Ship->Position(), {17, 10, 0});
}

TEST_F(AIBaseTest, TheWorldPullFollowsTheLayerAndTheBattleSpeed) {
    struct Case {
        const char* Name;
        StageLayer Stage;
        BodyLayer Body;
        // Chooses the pull S - B instead of the plain -B: with B = 4 it is 2 - 4 = -2, and with B
        // = 0 it turns upward to 2.
        bool Base;
        float BattleSpeed;
        bool NoPull;
        float Expected;
    };
    // Player layer: Vp = B; background: Vb = B / 2; S = 2.
    const Case cases[] = {
        {"player layer", StageLayer::Default, BodyLayer::NormalEnemy, false, 2, false, -2},
        {"ground enemy", StageLayer::Default, BodyLayer::LowerEnemy, false, 2, false, -1},
        {"background", StageLayer::Background, BodyLayer::NormalEnemy, false, 2, false, -1},
        {"base speed at K = 1", StageLayer::Player, BodyLayer::NormalEnemy, true, 2, false, 0},
        {"base speed at K = 2", StageLayer::Player, BodyLayer::NormalEnemy, true, 4, false, -2},
        {"stage stopped", StageLayer::Player, BodyLayer::NormalEnemy, true, 0, false, 2},
        {"kind refuses", StageLayer::Player, BodyLayer::NormalEnemy, false, 2, true, 0},
    };
    for (const Case& c : cases) {
        Data->SetBaseSpeed(c.BattleSpeed);
        const Flying f = Fly({50, 50}, c.Stage, c.Body);
        f.AI->NoWorldPull = c.NoPull;
        f.AI->Settings().ApplyWorldSpeed = !c.Base;
        f.AI->Settings().ApplyBaseWorldSpeed = c.Base;
        const Vector3 pull = f.AI->WorldSpeed();
        EXPECT_TRUE(std::isfinite(pull.y)) << c.Name;
        EXPECT_NEAR(pull.y, c.Expected, 1e-5f) << c.Name;
        f.AI->GameplayUpdate(0.5f);
        // No move was started, so the pull alone shifts the ship: at -2, half a second takes y
        // from 50 to 49.
        ExpectOnPoint(f.Ship->Position(), {50, 50 + c.Expected * 0.5f, 0});
        f.Ship->Node().Destroy();
    }
}

TEST_F(AIBaseTest, SpeedsFollowTheBattleSpeedOnlyWhenAsked) {
    Data->SetBaseSpeed(4); // K = 2.
    const Flying f = Fly({50, 50});
    f.AI->MoveIn({1, 0, 0}, 3);
    EXPECT_FLOAT_EQ(f.AI->ScalarSpeed(), 3);
    EXPECT_FLOAT_EQ(f.AI->RotationSpeed(), 60);
    EXPECT_FLOAT_EQ(f.AI->ToTimersDeltaTime(1), 1);
    f.AI->Settings().ApplyWorldSpeedMultiplier = true;
    f.AI->Settings().ApplyScalarWorldSpeed = true;
    f.AI->Settings().ApplyWorldSpeedMultiplierToTimers = true;
    // The battle speed 4 is added to the move's 3 before K doubles the sum, giving 14; adding it
    // after the doubling would give 10.
    EXPECT_FLOAT_EQ(f.AI->ScalarSpeed(), (3 + 4) * 2);
    EXPECT_FLOAT_EQ(f.AI->RotationSpeed(), 120);
    EXPECT_FLOAT_EQ(f.AI->ToTimersDeltaTime(1), 2);

    f.Data->SetSpeedMultiplier(-1);
    // A negative multiplier is held at 0, and with it the ship stands still although its move is
    // still set.
    EXPECT_EQ(f.Data->SpeedMultiplier(), 0);
    f.AI->GameplayUpdate(1);
    ExpectOnPoint(f.Ship->Position(), {50, 50, 0});
}

TEST_F(AIBaseTest, AMoveRestartedWithoutUsingTimeCannotHangTheTick) {
    const Flying f = Fly({10, 10});
    // The new target is the ship's own place, inside the allowance of 0.5, so each move ends
    // without using time. Without a cap on moves the tick would go round forever.
    f.AI->OnMoveCompleted = [](ScriptedAI& ai) { ai.MoveTo(ai.Data()->Ship->Position(), 1, 0.5f); };
    f.AI->MoveTo({10, 10, 0}, 1, 0.5f);
    f.AI->GameplayUpdate(1);
    EXPECT_EQ(f.AI->Completed, AIBase::MaxMovesPerTick);
    ExpectOnPoint(f.Ship->Position(), {10, 10, 0});
}

TEST_F(AIBaseTest, PathsWrapWhenClosedAndEndOnTheirLastPointWhenOpen) {
    const Ptr<PathConfig> open = Make<PathConfig>();
    open->SetPoints({{0.1f, 0.5f}, {0.2f, 0.5f}, {0.3f, 0.5f}, {0.4f, 0.5f}});
    // Points are fractions of the rectangle passed here: 0.1 of a width of 100 is x = 10.
    open->EnsureScaledPath({0, 0, 100, 100}); // From (10, 50) to (40, 50).
    const Flying f = Fly({10, 50});
    f.Data->Path = open;
    f.AI->MoveOnPath(10);
    f.AI->GameplayUpdate(1);
    ExpectOnPoint(f.Ship->Position(), {20, 50, 0}, 0.3f);
    // Five seconds at 10 would cover 50 units, but about 20 are left, so the ship stops on the
    // last point.
    f.AI->GameplayUpdate(5);
    ExpectOnPoint(f.Ship->Position(), {40, 50, 0});
    EXPECT_EQ(f.Data->MoveType, MoveType::None);
    EXPECT_EQ(f.AI->Completed, 1);

    // A closed loop whose points all lie within one step.
    const Ptr<PathConfig> tiny = Make<PathConfig>();
    // The second list closes the path; the open one above was given none. The points span about
    // 0.3 units, so a step of 100 units goes round many times in one tick and must still come to
    // an end.
    tiny->SetPoints({{0.5f, 0.5f}, {0.501f, 0.5f}, {0.502f, 0.5f}, {0.503f, 0.5f}},
                    {{0.502f, 0.501f}, {0.501f, 0.501f}});
    tiny->EnsureScaledPath({0, 0, 100, 100});
    const Flying g = Fly({50, 50});
    g.Data->Path = tiny;
    g.AI->MoveOnPath(100);
    g.AI->GameplayUpdate(1);
    EXPECT_EQ(g.Data->MoveType, MoveType::Path);
    EXPECT_LT(Vector3::Distance(g.Ship->Position(), {50, 50, 0}), 1);

    // A path that was cleared ends the move.
    g.Data->Path = nullptr;
    g.AI->GameplayUpdate(0.1f);
    EXPECT_EQ(g.Data->MoveType, MoveType::None);
}

TEST_F(AIBaseTest, ASplineThatEndsHandsOnTheTimeBeyondItsEnd) {
    // Spline points act as offsets from where the ship stands at the start: the end at (0, 4)
    // becomes (10, 14).
    const auto spline = Make<SplineData>();
    spline->Nodes().emplace_back(Vector3(0, 0, 0), Quaternion::Identity, 1, 1.0f / 3);
    spline->Nodes().emplace_back(Vector3(0, 4, 0), Quaternion::Identity, 1, 4.0f / 3);
    spline->Build();
    const Flying f = Fly({10, 10});
    f.AI->OnMoveCompleted = [](ScriptedAI& ai) { ai.MoveIn({1, 0, 0}, 2); };
    f.AI->MoveOnSpline(spline, 2);
    f.AI->GameplayUpdate(1);
    ExpectOnPoint(f.Ship->Position(), {10, 12, 0}, 0.05f);
    // Two more units reach the end in 1 s, and the half second beyond it flies right.
    f.AI->GameplayUpdate(1.5f);
    ExpectOnPoint(f.Ship->Position(), {11, 14, 0}, 0.05f);
    EXPECT_EQ(f.Data->MoveType, MoveType::Direction);
}

TEST_F(AIBaseTest, AfterItsDelayTheShipFliesOutAndIgnoresMoves) {
    const Flying f = Fly({50, 120});
    // Two ticks of 0.25 reach the delay exactly, and reaching it is enough to start flying out.
    f.Data->FlyOutDelay = 0.5f;
    f.Ship->SetAllowOffscreen(true);
    f.AI->GameplayUpdate(0.25f);
    EXPECT_EQ(f.AI->Completed, 0);
    f.AI->GameplayUpdate(0.25f);
    EXPECT_EQ(f.Data->MoveType, MoveType::FlyOut);
    EXPECT_FALSE(f.Ship->AllowOffscreen());
    // Above the screen with no direction yet: straight down.
    ExpectOnPoint(f.Data->TargetDirection, {0, -1, 0});

    f.AI->MoveTo({0, 0, 0}, 1, 0);
    f.AI->MoveIn({1, 0, 0}, 1);
    f.AI->MoveOnPath(1);
    EXPECT_EQ(f.Data->MoveType, MoveType::FlyOut);
    f.AI->GameplayUpdate(1);
    f.AI->GameplayUpdate(1);
    // The count is 3 after the three ticks since the delay ran out; the refused moves added
    // nothing.
    EXPECT_EQ(f.AI->Completed, 3);
    EXPECT_LT(f.Ship->Position().y, 120);
}

TEST_F(AIBaseTest, TheGracePeriodKeepsTheShipAllowedOffScreen) {
    const Flying f = Fly({50, 50});
    f.AI->MoveIn({1, 0, 0}, 1);
    EXPECT_TRUE(f.Ship->AllowOffscreen());
    for (int i = 0; i < 15; ++i)
        f.AI->GameplayUpdate(0.1f);
    // Ending the move does not withdraw the permission at once; the next tick does, 1.6 s after
    // the start.
    f.AI->MoveEnd();
    EXPECT_TRUE(f.Ship->AllowOffscreen());
    f.AI->GameplayUpdate(0.1f);
    EXPECT_FALSE(f.Data->LockVisibilityChecker);
    EXPECT_FALSE(f.Ship->AllowOffscreen());

    // A new AI on the same ship does not start the period again.
    const Ref<ScriptedAI> next = SceneObject::Create("next")->AddComponent<ScriptedAI>();
    // It gets the same AIData, whose visibility lock has already been released.
    next->Init(f.Data);
    next->MoveIn({1, 0, 0}, 1);
    EXPECT_FALSE(f.Ship->AllowOffscreen());
}

TEST_F(AIBaseTest, TheBattleTicksRegisteredAIsAndDropsBrokenOnes) {
    const Flying f = Fly({10, 10});
    // A token of 0 or more means that the battle ticks the AI; -1 means that it does not.
    EXPECT_GE(f.AI->UpdateToken, 0);
    f.AI->MoveIn({1, 0, 0}, 2);
    Gameplay->UpdateAI(1);
    ExpectOnPoint(f.Ship->Position(), {12, 10, 0});

    f.AI->OnTick = [] { throw std::runtime_error("the kind broke"); };
    Logs.Expect("Broken AI ai");
    Logs.Allow("the kind broke");
    Gameplay->UpdateAI(1);
    Steps();
    EXPECT_FALSE(f.AI);

    const Flying g = Fly({10, 10});
    g.AI->Node().SetActive(false);
    EXPECT_EQ(g.AI->UpdateToken, -1);
}

TEST_F(AIBaseTest, AnAIArmedWithoutDataIsReportedAndThenLeftStill) {
    const Ref<ScriptedAI> ai = SceneObject::Create("bare")->AddComponent<ScriptedAI>();
    int ticks = 0;
    ai->OnTick = [&] { ++ticks; };
    Logs.Expect("[AiBase.Init] data is null in bare");
    ai->Init(nullptr);
    // Init registers the AI even without data, and the tick then leaves out OnUpdate, so the
    // counter stays at 0.
    EXPECT_GE(ai->UpdateToken, 0);
    Gameplay->UpdateAI(1);
    EXPECT_TRUE(ai) << "ticking it is no fault of the kind";
    EXPECT_EQ(ticks, 0);
}

} // namespace
} // namespace corvane

/*
 * Flies a pilot, a torpedo and a dummy AI and checks which move they are on at set times. The
 * ship's data carries the route, the timer and the current move, while an AI object can be reused:
 * switching its node off releases it, and a new Init binds it to the next ship. A pilot goes from
 * an entry spline to its spline and then straight on; a torpedo first follows the player on one
 * axis and then launches. What a pilot changes for a while, such as collisions, the weapon pause
 * and its settings, has to be undone both at the normal end and on release.
 */
#include "engine/physics/kinematic_body.h"
#include "game/model/battle/ai/ai_kinds_fixture.h"
#include "game/model/battle/ai/path_config.h"
#include "game/model/battle/ai/pilot_ai.h"
#include "game/model/battle/ai/torpedo_ai.h"
#include "game/model/battle/ships/ship_shadow.h"

namespace corvane {
namespace {

class EnemyAITest : public AIKindsFixture {
protected:
    static bool Collides(const Ship& ship) { return ship.Node().GetComponent<KinematicBody>()->IsSimulated(); }
};

TEST_F(EnemyAITest, APilotEntersWithoutCollidingArrivesAtItsSpawnFliesItsSplineAndGoesOnStraight) {
    const Flying f = MakeShip({50, 50});
    // The entry spline ends at the spawn point instead of starting there: its end is (0, -10), so
    // the flight begins at (50, 50) - (0, -10) = (50, 60).
    f.Data->EntrySpline = Line({0, -10, 0});
    f.Data->Spline = Line({10, 0, 0});
    // The spline AI's speed applies on both splines, and the pilot's own after them.
    const Ref<PilotAI> splineAI = SceneObject::Create("spline ai")->AddComponent<PilotAI>();
    SetField(*splineAI, "BaseMoveSpeed", 5.0f);
    f.Data->SplineAI = splineAI;
    const Ref<PilotAI> ai = Start<PilotAI>(f, [](PilotAI& pilot) { SetField(pilot, "BaseMoveSpeed", 2.0f); });

    ExpectNear(f.Ship->Position(), {50, 60, 0});
    EXPECT_FALSE(Collides(*f.Ship));
    EXPECT_TRUE(ai->PausedWeapons());
    EXPECT_FLOAT_EQ(ai->Settings().BaseMoveSpeed, 5);

    std::vector<Vector3> ends;
    const Ptr<Object> listener = Make<Object>();
    const Token completed =
        ai->MoveCompletedEvent.Subscribe(Owner(listener.Get()), [&] { ends.push_back(f.Ship->Position()); });
    // 10 units at 5 a second; the end of the entry spline is the spawn point exactly.
    Tick(*ai, 1.9f);
    // 1.9 s cover 9.5 of the 10 units and 2.1 s would cover 10.5, so the entry ends between the
    // two groups of checks.
    EXPECT_FALSE(Collides(*f.Ship));
    EXPECT_TRUE(ends.empty());
    Tick(*ai, 0.2f);
    ASSERT_EQ(ends.size(), 1);
    EXPECT_EQ(ends[0], Vector3(50, 50, 0));
    EXPECT_TRUE(Collides(*f.Ship));
    EXPECT_FALSE(ai->PausedWeapons());
    EXPECT_EQ(f.Data->MoveType, MoveType::Spline);
    EXPECT_FLOAT_EQ(ai->Settings().BaseMoveSpeed, 5);

    // This brings the time to 4 s, or 20 units at 5 a second: 10 for the entry and 10 for the
    // second spline.
    Tick(*ai, 1.9f);
    ASSERT_EQ(ends.size(), 2);
    ExpectNear(ends[1], {60, 50, 0}, 1e-3f);
    EXPECT_EQ(f.Data->MoveType, MoveType::Direction);
    EXPECT_FLOAT_EQ(ai->Settings().BaseMoveSpeed, 2);
    EXPECT_FALSE(f.Data->BeforeSplineAISettings);
    // On straight, right, at the pilot's own speed.
    const Vector3 before = f.Ship->Position();
    Tick(*ai, 1);
    ExpectNear(f.Ship->Position(), before + Vector3(2, 0, 0), 0.05f);
}

TEST_F(EnemyAITest, APilotOnItsEntrySplinePutsTheShipsShadowsBackUnderIt) {
    const Flying f = MakeShip({50, 50});
    const Ref<SceneObject> shadow = SceneObject::Create("shadow", Ref<SceneObject>(&f.Ship->Node()));
    shadow->SetLocalPosition({1, -1, 0});
    shadow->AddComponent<ShipShadow>();
    // MakeShip prepared the ship before it had this child, so it is prepared again to find the
    // shadow while it stands at its offset (1, -1, 0).
    f.Ship->OnPrepare();
    ASSERT_EQ(f.Ship->Shadows().size(), 1);
    // Where the last projection left it, in the ship's previous life.
    shadow->SetLocalPosition({7, 3, 0});
    f.Data->EntrySpline = Line({0, -10, 0});
    Start<PilotAI>(f);
    // No tick has run, so it is Init that undid the move to (7, 3, 0).
    EXPECT_EQ(shadow->LocalPosition(), Vector3(1, -1, 0));
}

TEST_F(EnemyAITest, APilotTakesTheFirstRouteItHas) {
    const Ptr<PathConfig> path = Make<PathConfig>();
    path->SetPoints({{0.5f, 0.5f}, {0.6f, 0.5f}, {0.7f, 0.5f}, {0.8f, 0.5f}});
    // The points are fractions that get scaled to the square, so the first becomes (50, 50) and
    // the last (80, 50).
    path->EnsureScaledPath({0, 0, 100, 100});
    struct Case {
        const char* Name;
        bool EmptyEntry;
        bool Spline;
        bool Path;
        PilotAIDirection Direction;
        float Angle;
        MoveType Expected;
        Vector3 Heading;
    };
    // A heading is given for the rows that end in a direction and left empty for the others. Down
    // is (0, -1), and 90 degrees counter-clockwise take it to (1, 0).
    const Case cases[] = {
        {"an empty entry spline is skipped", true, true, false, PilotAIDirection::Down, 0, MoveType::Spline, {}},
        {"a path", true, false, true, PilotAIDirection::Down, 0, MoveType::Path, {}},
        {"down", false, false, false, PilotAIDirection::Down, 0, MoveType::Direction, {0, -1, 0}},
        {"down turned by 90", false, false, false, PilotAIDirection::Down, 90, MoveType::Direction, {1, 0, 0}},
        // From (20, 50) the centre lies right.
        {"auto", false, false, false, PilotAIDirection::Auto, 0, MoveType::Direction, {1, 0, 0}},
    };
    for (const Case& c : cases) {
        const Flying f = MakeShip({20, 50});
        if (c.EmptyEntry)
            f.Data->EntrySpline = Make<SplineData>();
        if (c.Spline)
            f.Data->Spline = Line({0, 10, 0});
        if (c.Path)
            f.Data->Path = path;
        const Ref<PilotAI> ai = Start<PilotAI>(f, [&](PilotAI& pilot) {
            pilot.MoveDirection = c.Direction;
            pilot.DirectionAngle = c.Angle;
        });
        EXPECT_EQ(f.Data->MoveType, c.Expected) << c.Name;
        // An empty entry spline must not leave collisions off, since there is no entry whose end
        // would switch them on again.
        EXPECT_TRUE(Collides(*f.Ship)) << c.Name;
        if (c.Expected == MoveType::Direction)
            ExpectNear(f.Data->TargetDirection, c.Heading);
        f.Ship->Node().Destroy();
        ai->Node().Destroy();
    }
}

TEST_F(EnemyAITest, ReleasingAPilotMidEntryGivesBackWhatItTook) {
    const Flying f = MakeShip({50, 50});
    f.Data->EntrySpline = Line({0, -10, 0});
    const Ref<PilotAI> splineAI = SceneObject::Create("spline ai")->AddComponent<PilotAI>();
    SetField(*splineAI, "BaseMoveSpeed", 5.0f);
    f.Data->SplineAI = splineAI;
    const Ref<PilotAI> ai = Start<PilotAI>(f);
    // 0.5 s at 5 a second is 2.5 of the 10 units, so the release below falls in the middle of the
    // entry.
    Tick(*ai, 0.5f);
    ASSERT_FALSE(Collides(*f.Ship));

    ai->Node().SetActive(false);
    EXPECT_TRUE(Collides(*f.Ship));
    EXPECT_FALSE(ai->PausedWeapons());
    // Start changed no field here, so 1 is the pilot's own speed, which the spline AI's 5 had
    // replaced.
    EXPECT_FLOAT_EQ(ai->Settings().BaseMoveSpeed, 1);
    EXPECT_FALSE(f.Data->BeforeSplineAISettings);

    // A ship that is gone before its pilot leaves nothing of its pause for the pooled pilot's next ship.
    const Flying gone = MakeShip({50, 50});
    gone.Data->EntrySpline = Line({0, -10, 0});
    ai->Node().SetActive(true);
    ai->Init(gone.Data);
    ASSERT_TRUE(ai->PausedWeapons());
    // With the ship gone from the data, the release cannot go through it, and the pause has to be
    // lifted on the pilot itself.
    gone.Data->Ship = nullptr;
    ai->Node().SetActive(false);
    EXPECT_FALSE(ai->PausedWeapons());
    const Flying next = MakeShip({50, 50});
    ai->Node().SetActive(true);
    ai->Init(next.Data);
    EXPECT_FALSE(ai->PausedWeapons());
    EXPECT_EQ(next.Data->MoveType, MoveType::Direction);
}

TEST_F(EnemyAITest, ATorpedoLinesUpWithThePlayerThenLaunchesAtItsAttackSpeed) {
    struct Case {
        TorpedoAI::Direction Direction;
        Vector3 LinedUp;
        Vector3 Launch;
    };
    // Down and up line up by the player's column, left and right by its height.
    const Case cases[] = {
        {TorpedoAI::Direction::Down, {70, 80, 0}, {0, -1, 0}},
        {TorpedoAI::Direction::Left, {50, 20, 0}, {-1, 0, 0}},
    };
    for (const Case& c : cases) {
        const Flying f = MakeShip({50, 80});
        f.Selector->Target = Player({70, 20});
        const Ref<TorpedoAI> ai = Start<TorpedoAI>(f, [&](TorpedoAI& torpedo) {
            torpedo.SetMoveDirection(c.Direction);
            SetField(torpedo, "BaseMoveSpeed", 40.0f);
        });
        EXPECT_FALSE(ai->AllowApplyVectorWorldSpeed());
        // At 40 a second, down closes its 20 units in x in 0.5 s and left its 60 units in y in 1.5
        // s, so both are lined up and still waiting at 2.9 s.
        Tick(*ai, 2.9f);
        ExpectNear(f.Ship->Position(), c.LinedUp);
        // Lining up starts a new move to the player each tick.
        EXPECT_EQ(f.Data->MoveType, MoveType::Point);
        // The goal follows the player.
        f.Selector->Target->Node().SetPosition(c.Direction == TorpedoAI::Direction::Down ? Vector3(72, 20, 0)
                                                                                         : Vector3(70, 22, 0));
        Tick(*ai, 0.1f);
        ExpectNear(f.Ship->Position(),
                   c.LinedUp + (c.Direction == TorpedoAI::Direction::Down ? Vector3(2, 0, 0) : Vector3(0, 2, 0)));
        ASSERT_EQ(f.Data->MoveType, MoveType::Point);

        // At 3 s it launches.
        Tick(*ai, 0.04f);
        EXPECT_EQ(f.Data->MoveType, MoveType::Direction);
        // The launch flies at 5 a second; the 40 set above applies to the lining up.
        EXPECT_FLOAT_EQ(f.Data->Speed, 5);
        ExpectNear(f.Data->TargetDirection, c.Launch);
        EXPECT_TRUE(ai->AllowApplyVectorWorldSpeed());
        const Vector3 launched = f.Ship->Position();
        Tick(*ai, 1);
        ExpectNear(f.Ship->Position(), launched + c.Launch * 5, 1e-3f);
        f.Ship->Node().Destroy();
        ai->Node().Destroy();
    }
}

TEST_F(EnemyAITest, ATorpedoWithoutDelayLaunchesAlongItsOwnTurnedDirection) {
    const Flying f = MakeShip({50, 50});
    f.Ship->SetRotation(Quaternion::Euler(0, 0, 90));
    int started = 0;
    const Ref<TorpedoAI> ai = Start<TorpedoAI>(f, [](TorpedoAI& torpedo) {
        // With no delay the launch happens inside Init, which is why the direction can be checked
        // without a tick.
        torpedo.DelayTime = 0;
        torpedo.DirectionAngle = 90;
    });
    // Down, turned by the ship's 90 and the AI's 90: up.
    ExpectNear(Vector3(ai->ShipDirection()), {0, 1, 0});
    ExpectNear(f.Data->TargetDirection, {0, 1, 0});
    // The launch is already past when the callback is handed over, so it has to be called on the
    // spot; it would otherwise wait for a start that does not come again.
    ai->SetCallBackStartMoveDown({Owner(ai.Get()), [&] { ++started; }}, nullptr);
    EXPECT_EQ(started, 1);

    // A torpedo that resumes keeps its direction and launches at once.
    const Flying g = MakeShip({50, 50});
    // The time waited is kept in the ship's data and not in the AI, so a fresh AI carries on from
    // it; 5 is beyond the 3 s at which the torpedoes above launch.
    g.Data->TorpedoAITimer = 5;
    const Ref<TorpedoAI> resumed = Start<TorpedoAI>(g);
    EXPECT_EQ(g.Data->MoveType, MoveType::Direction);
}

TEST_F(EnemyAITest, TheDelayedConditionRunsOnceAndNotForThePoolsNextShip) {
    const Flying f = MakeShip({50, 50});
    int condition = 0;
    const Ref<TorpedoAI> ai = Start<TorpedoAI>(f, [](TorpedoAI& torpedo) { torpedo.DelayTime = 0.5f; });
    ai->SetCallBackStartMoveDown(nullptr, {Owner(ai.Get()), [&] { ++condition; }});
    // The condition comes due between 1.4 and 1.6 s, about 1 s after the delay of 0.5 s has ended.
    Tick(*ai, 1.4f);
    EXPECT_EQ(condition, 0);
    Tick(*ai, 0.2f);
    EXPECT_EQ(condition, 1);
    Tick(*ai, 1);
    EXPECT_EQ(condition, 1);

    ai->SetCallBackStartMoveDown(nullptr, {Owner(ai.Get()), [&] { ++condition; }});
    ai->Node().SetActive(false);
    const Flying next = MakeShip({50, 50});
    // A timer of 3 puts the next ship past that moment, so a callback left over from the previous
    // ship would get its chance to run in the following 0.5 s.
    next.Data->TorpedoAITimer = 3;
    ai->Node().SetActive(true);
    ai->Init(next.Data);
    Tick(*ai, 0.5f);
    EXPECT_EQ(condition, 1);
}

TEST_F(EnemyAITest, ATorpedoSwitchesItsCollidersOffUntilItsStartEnds) {
    const Flying f = MakeShip({50, 50}, 0);
    const Ref<SceneObject> hull = SceneObject::Create("hull", Ref<SceneObject>(&f.Ship->Node()));
    hull->AddComponent<CircleCollider>()->SetRadius(1);
    // The hull is inactive when the AI starts and has to be active right after Init, with no tick
    // in between.
    hull->SetActive(false);
    const Ref<TorpedoAI> ai = Start<TorpedoAI>(f);
    EXPECT_TRUE(hull->IsActive());
    EXPECT_TRUE(f.Ship->Node().IsActive());
}

TEST_F(EnemyAITest, ADummyOnlyCarriesOnTheMoveItFinds) {
    const Flying f = MakeShip({50, 50});
    // The move is written before Start, so the test also requires Init to leave type, heading and
    // speed as it finds them: 2 a second for 1 s takes x from 50 to 52.
    f.Data->MoveType = MoveType::Direction;
    f.Data->TargetDirection = {1, 0, 0};
    f.Data->Speed = 2;
    const Ref<DummyAI> ai = Start<DummyAI>(f);
    Tick(*ai, 1);
    ExpectNear(f.Ship->Position(), {52, 50, 0}, 0.01f);
}

} // namespace
} // namespace corvane

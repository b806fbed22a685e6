/*
 * Lets a turning head on a live ship follow spawned enemies and checks its speed, its choice of
 * target, its pause after firing and its return to rest. MakeTurret builds ship, head, selector
 * and rotation together and counts in Fired each use of the ship's slot. The tests place an enemy,
 * run Steps() and compare the head's angle with the speed of 90 degrees a second, which is 1.8
 * degrees a step. The last two tests do without the turret: one has no body at all, the other
 * switches the component through an AI change.
 */
#include "game/model/battle/combat/rotate_to_target.h"

#include "game/model/battle/ai/ai_changers.h"
#include "game/model/battle/ships/ship_fixture.h"
#include "game/model/battle/targeting/target_selector.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

// A player ship with one manual gun and a turning head above its body, which picks enemies with its own selector.
class RotateToTargetTest : public ShipFixture {
protected:
    struct Turret {
        Ref<Ship> Ship;
        Ref<SceneObject> Head;
        Ref<RotateToTarget> Rotate;
    };

    Turret MakeTurret(const std::function<void(RotateToTarget&)>& setup = {}) {
        Ref<SceneObject> head;
        const Ref<corvane::Ship> ship =
            MakeShip({{SlotPointType::BaseWeapon}}, "turret", {50, 50}, [&](SceneObject& node) {
                // The head is built inside MakeShip's callback, so it is already on the ship when
                // Live puts that into play. Setup runs after the default speed and may replace it.
                head = SceneObject::Create("head", Ref<SceneObject>(&node));
                head->AddComponent<OptimalTargetSelector>();
                const Ref<RotateToTarget> rotate = head->AddComponent<RotateToTarget>();
                SetField(*rotate, "RotationSpeed", 90.0f);
                if (setup)
                    setup(*rotate);
            });
        Live(ship, BodyLayer::LocalPlayer);
        ship->SlotPoints()[0]->UsedEvent.Add(&Listener, [this](SlotPoint&) { ++Fired; });
        return {ship, head, head->GetComponent<RotateToTarget>()};
    }

    // Degrees clockwise from up, on the screen.
    static float Heading(const SceneObject& node) {
        // SignedAngle grows counterclockwise, hence the minus sign: a head at (50, 50) that looks
        // at (80, 80) has a heading of +45.
        return -Vector2::SignedAngle(Vector2::Up, (node.Rotation() * Vector3::Up).XY());
    }

    Object Listener;
    int Fired = 0;
};

TEST_F(RotateToTargetTest, ATurretTurnsAtItsSpeedFiresItsSlotsWhenAlignedAndPausesThen) {
    const Turret turret = MakeTurret([](RotateToTarget& r) {
        SetField(r, "StartFireOnRotationTrigger", true);
        SetField(r, "PauseOnRotationTrigger", 0.5f);
    });
    // Set only now because the slot points are reached through the finished ship, which the setup
    // callback does not have yet.
    SetField(*turret.Rotate, "StartFireOnRotationTriggerSlots",
             std::vector<Ref<SlotPoint>>{turret.Ship->SlotPoints()[0]});
    const Made enemy = Spawn({.Name = "enemy", .At = {80, 80}});

    // 90 degrees a second toward the target 45 degrees to the right: 18 degrees in 0.2 s, and not yet aligned.
    Steps(10);
    EXPECT_EQ(turret.Rotate->Target(), enemy.Body);
    EXPECT_NEAR(Heading(*turret.Head), 18, 0.5f);
    EXPECT_EQ(Fired, 0);

    int alignedAt = -1;
    // Starts at 11 because ten steps have already run. The head is within a degree of 45 after 44
    // / 1.8 = 24.4 steps, so it fires in the 25th.
    for (int i = 11; i <= 40 && alignedAt < 0; ++i) {
        Steps();
        if (Fired > 0)
            alignedAt = i;
    }
    EXPECT_NEAR(alignedAt, 25, 1) << "fires once within a degree of the target";
    EXPECT_EQ(Fired, 1);
    EXPECT_NEAR(Heading(*turret.Head), 45, 1);

    // The target moves straight up; for half a second the head holds still.
    enemy.Node->SetPosition({50, 90, 0});
    const float held = Heading(*turret.Head);
    // The pause of 0.5 s is 25 steps long: after 24 the head must not have moved, and the three
    // that follow go past the end and leave time for a turn of more than a degree.
    Steps(24);
    EXPECT_FLOAT_EQ(Heading(*turret.Head), held);
    Steps(3);
    EXPECT_LT(Heading(*turret.Head), held - 1) << "turning again after the pause";
}

TEST_F(RotateToTargetTest, APauseCutShortByDisablingDoesNotHoldTheNextLife) {
    const Turret turret = MakeTurret([](RotateToTarget& r) {
        SetField(r, "StartFireOnRotationTrigger", true);
        SetField(r, "PauseOnRotationTrigger", 0.5f);
    });
    SetField(*turret.Rotate, "StartFireOnRotationTriggerSlots",
             std::vector<Ref<SlotPoint>>{turret.Ship->SlotPoints()[0]});
    const Made enemy = Spawn({.Name = "enemy", .At = {80, 80}});
    // Stops in the step of the shot, when nearly all of the 25 steps of pause are still to come.
    for (int i = 0; i < 40 && Fired == 0; ++i)
        Steps();
    ASSERT_EQ(Fired, 1);

    // Pooled away in the middle of its pause and back for a new life.
    turret.Ship->Node().SetActive(false);
    turret.Ship->Node().SetActive(true);
    enemy.Node->SetPosition({50, 90, 0});
    // Taken after the ship is back, so it is the angle at which the new life starts. With the old
    // pause still running, the head would stand at it through the three steps below.
    const float held = Heading(*turret.Head);
    Steps(3);
    EXPECT_LT(Heading(*turret.Head), held - 1);
}

TEST_F(RotateToTargetTest, AKeptTargetLastsItsHoldTimeAndADeadOneIsReplacedAtOnce) {
    // Speed 0: the head never turns, so the choice depends on the targets alone.
    const Turret turret = MakeTurret([](RotateToTarget& r) { r.RotationSpeed = 0; });
    const Made far = Spawn({.Name = "far", .At = {80, 80}});

    Steps();
    ASSERT_EQ(turret.Rotate->Target(), far.Body);

    const Made near = Spawn({.Name = "near", .At = {50, 55}});
    // Nine steps in all, 0.18 s, keep the first target. The next three make it 0.24 s, past the
    // hold time, and the enemy close by and straight ahead wins.
    Steps(8);
    EXPECT_EQ(turret.Rotate->Target(), far.Body) << "kept for 0.2 s though a better one is there";
    Steps(3);
    EXPECT_EQ(turret.Rotate->Target(), near.Body);

    near.Body->Kill(DamageReason::Damage);
    // A single step, far less than the hold time, must be enough to drop the dead target and go
    // back to the other one.
    Steps();
    EXPECT_EQ(turret.Rotate->Target(), far.Body) << "an invalid target does not wait for the hold time";
    EXPECT_FLOAT_EQ(Heading(*turret.Head), 0);
}

TEST_F(RotateToTargetTest, WithoutATargetThePartKeepsItsTurnOrGoesBackToRestAsAsked) {
    for (const bool reset : {false, true}) {
        SCOPED_TRACE(reset);
        const Turret turret = MakeTurret([&](RotateToTarget& r) {
            SetField(r, "AllowRotationReset", reset);
            SetField(r, "ResetLocalRotationOnDisable", true);
        });
        const Made enemy = Spawn({.Name = "enemy", .At = {80, 80}});
        Steps(10);
        ASSERT_NEAR(Heading(*turret.Head), 18, 0.5f);
        enemy.Body->Kill(DamageReason::Damage);
        // Two seconds, where the way back from 18 degrees takes only 0.2 s, so the head has come
        // to rest in either case.
        Steps(100);
        EXPECT_NEAR(Heading(*turret.Head), reset ? 0 : 18, 0.5f);

        // Disabled, it takes the local rotation it was created with.
        Steps(reset ? 0 : 1);
        turret.Rotate->SetEnabled(false);
        // Read without a step in between: disabling itself resets the rotation. The pass without
        // reset shows it, as the head still stood at 18 degrees.
        EXPECT_NEAR(Heading(*turret.Head), 0, 1e-3f);
        // Takes this turret out of play before the next pass builds another in the same place.
        turret.Ship->Node().SetActive(false);
    }
}

TEST_F(RotateToTargetTest, APartWithoutABodyNeverTurns) {
    const Ref<SceneObject> head = SceneObject::Create("head");
    head->SetPosition({50, 50, 0});
    head->AddComponent<OptimalTargetSelector>();
    const Ref<RotateToTarget> rotate = head->AddComponent<RotateToTarget>();
    // The premise of the test: with no ship around it the part finds no body, and so it neither
    // picks the enemy in reach nor turns in a whole second.
    ASSERT_FALSE(rotate->Body());
    Spawn({.Name = "enemy", .At = {80, 80}});
    Steps(50);
    EXPECT_FALSE(rotate->Target());
    EXPECT_FLOAT_EQ(Heading(*head), 0);
}

TEST_F(RotateToTargetTest, AnAIChangeSwitchesTheShipsTargetFacingOnAndOff) {
    const Ref<Ship> ship =
        MakeShip({}, "ship", {50, 50}, [](SceneObject& node) { node.AddComponent<RotateToTarget>(); });
    Live(ship);
    ASSERT_TRUE(ship->RotateToTarget());
    // A fresh item has EnabledRotateToTarget off, so applying it unchanged switches the component
    // off; the flag must be set for it to come back on.
    AIItem item;
    AIChanges::ChangeAI(*ship, item);
    EXPECT_FALSE(ship->RotateToTarget()->Enabled());
    item.EnabledRotateToTarget = true;
    AIChanges::ChangeAI(*ship, item);
    EXPECT_TRUE(ship->RotateToTarget()->Enabled());
}

} // namespace
} // namespace corvane

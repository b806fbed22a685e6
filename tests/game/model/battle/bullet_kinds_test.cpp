/*
 * Checks the special bullets: bombs, puddles, bullets whose damage fades, and bullets moved and
 * coloured by a script animation. Each test builds a template with the fields it needs, fires it
 * through the fixture and steps the simulation to a chosen age. Times are counted in steps, 25 of
 * them making 0.5 s, so the step counts and the configured intervals have to change together.
 */
#include "game/model/battle/weapons/bullet_kinds.h"

#include "engine/graphics/renderers/sprite_renderer.h"
#include "game/model/battle/combat/appearance_changers.h"
#include "game/model/battle/weapons/bullet_script_animation.h"
#include "weapon_fixture.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

// A manual weapon that counts its bursts.
class CountingWeapon final : public WeaponBase {
public:
    // Counts the calls of OnFireStart, which is how the bomb tests see whether and how often a
    // bomb went off.
    int Bursts = 0;

protected:
    void OnFireStart() override { ++Bursts; }
    Routine DoPreloadEnumerator(bool) override { co_return; }
};

class BulletKindsTest : public WeaponFixture {
protected:
    // A bomb whose weapon sits in its own hierarchy.
    Ref<Bomb> MakeBomb(const std::function<void(Bomb&)>& setup = {}) {
        return MakeTemplate<Bomb>("bomb", [&](Bomb& b) {
            const Ref<SceneObject> holder = SceneObject::Create("weapon", &b.Node());
            const Ref<CountingWeapon> weapon = holder->AddComponent<CountingWeapon>();
            // With no delay and no interval, a burst is not held back by the weapon's timing, so
            // the count depends on the bomb alone.
            weapon->FireStartDelay = 0;
            weapon->FireInterval = 0;
            SetField(b, "Weapon", Ref<WeaponBase>(weapon));
            // Runs last, so a test can override whatever was set up above it.
            if (setup)
                setup(b);
        });
    }

    static int Bursts(const Bomb& bomb) { return bomb.Weapon().As<CountingWeapon>()->Bursts; }
};

TEST_F(BulletKindsTest, ABombGoesOffOnceWhenDamagedOrTimedOutAndNeverForOtherEnds) {
    struct Case {
        DamageReason Reason;
        bool SpawnOnTimeout;
        int Expected;
    };
    // The timeout appears with the flag on and off, since it is the one reason here whose outcome
    // SpawnOnTimeout decides. The last two cases keep the flag on to show that it does not make a
    // bomb go off at other ends.
    for (const Case& c : {Case{DamageReason::Damage, true, 1}, Case{DamageReason::Timeout, true, 1},
                          Case{DamageReason::Timeout, false, 0}, Case{DamageReason::OutOfBounds, true, 0},
                          Case{DamageReason::OwnerDeath, true, 0}}) {
        SCOPED_TRACE(static_cast<int>(c.Reason));
        const Ref<Bomb> prefab = MakeBomb([&](Bomb& b) { SetField(b, "SpawnOnTimeout", c.SpawnOnTimeout); });
        const Ref<Bomb> bomb = Fire(prefab, {50, 50});
        EXPECT_FALSE(bomb->Weapon()->AutoFire);
        EXPECT_TRUE(bomb->Weapon()->Node().IsActive());
        Steps(2); // The weapon is ready.
        bomb->Body()->Kill(c.Reason);
        EXPECT_EQ(Bursts(*bomb), c.Expected);
        EXPECT_FALSE(bomb->Weapon()->Node().IsActive()) << "switched off in the pool";
        prefab->Node().Destroy();
        Steps();
    }
}

TEST_F(BulletKindsTest, ABombThatGoesOffAtItsBounceOrAfterItStaysParked) {
    for (const bool after : {false, true}) {
        SCOPED_TRACE(after);
        const Ref<Bomb> prefab = MakeBomb([&](Bomb& b) {
            SetField(b, "MaxWallCollisionsCount", 1);
            SetField(b, "SpawnAtWallCollision", true);
            SetField(b, "SpawnAfterWallCollision", after);
        });
        // Starts just below the upper wall and flies up, so the first step already brings the
        // bounce. Without the after flag the bomb bursts and is pooled in that step. With it, the
        // bomb first turns back and bursts one step later.
        const Ref<Bomb> bomb = Fire(prefab, {50, 99.8f}, 90);
        Steps();
        EXPECT_EQ(bomb->InPool, !after);
        if (after) {
            EXPECT_LT(bomb->Velocity().y, 0) << "bounced";
            Steps();
        }
        ASSERT_TRUE(bomb->InPool);
        EXPECT_EQ(Bursts(*bomb), 1) << "went off once, by the bounce";
        // A bounce that went on after the bomb was pooled could give it speed again, so both its
        // velocity and its simulation are checked.
        EXPECT_EQ(bomb->Velocity(), Vector3());
        EXPECT_FALSE(bomb->RigidBody2D()->IsSimulated());
        prefab->Node().Destroy();
        Steps();
    }
}

TEST_F(BulletKindsTest, APuddleDamagesWhoStaysInItAtEachIntervalButNeitherTheImmortalNorThePartnersCraft) {
    const Ref<BulletPuddle> prefab = MakeTemplate<BulletPuddle>("puddle", [](BulletPuddle& p) {
        p.Node().GetComponent<CircleCollider>()->SetRadius(5);
        p.DamageTimeInterval = 0.5f;
        SetField(p, "MaxSpeed", 0.0f);
    });
    const Made stays = Spawn({.Name = "stays", .At = {50, 50}});
    const Made leaves = Spawn({.Name = "leaves", .At = {52, 50}});
    const Made immortal =
        Spawn({.Name = "immortal", .At = {48, 50}, .Before = [](SceneObject&, Body& b) { b.ForceImmortal = true; }});
    const Made partner = Spawn({.Name = "partner", .At = {50, 52}, .Layer = BodyLayer::RemotePlayer});
    const Ref<BulletPuddle> puddle = Fire(prefab, {50, 50}, 90, nullptr, {DamageType::Base, 10});
    ASSERT_TRUE(puddle->IsEthereal());
    Steps(2);
    // The partner's craft is counted as being inside although the ticks do not hurt it; the
    // immortal body is not counted at all.
    EXPECT_EQ(puddle->BodiesInPuddle(), 3u) << "all but the immortal";
    // Touching it is a contact like any other; what follows comes from the puddle's own ticks.
    const float stayed = stays.Body->Hitpoints();
    // Read after the first contact, so that its damage does not mix with the ticks. The new
    // position lies about 42 units from the centre, well outside the radius of 5.
    const float left = leaves.Body->Hitpoints();
    leaves.Node->SetPosition({80, 80, 0});
    // 2 + 22 steps make 0.48 s, just short of the first tick. The next step reaches 0.5 s, and 25
    // more bring the second tick, for 20 points in all.
    Steps(22);
    EXPECT_FLOAT_EQ(stays.Body->Hitpoints(), stayed) << "nothing before the first tick";
    Steps(); // 0.5 s after the start.
    EXPECT_FLOAT_EQ(stays.Body->Hitpoints(), stayed - 10);
    EXPECT_FLOAT_EQ(leaves.Body->Hitpoints(), left);
    EXPECT_FLOAT_EQ(immortal.Body->Hitpoints(), 100);
    EXPECT_FLOAT_EQ(partner.Body->Hitpoints(), 100) << "the partner's ship takes its damage on its own device";
    Steps(25);
    EXPECT_FLOAT_EQ(stays.Body->Hitpoints(), stayed - 20);
}

TEST_F(BulletKindsTest, AFadingBulletsDamageFollowsItsCurveOverTheDistanceFlown) {
    const auto make = [&](float speed) {
        return MakeTemplate<BulletFadeDamage>("fade", [&](BulletFadeDamage& b) {
            // Falls from 1 to 0.5 over one distance unit, so a damage of 10 ends near 5 for the
            // moving bullet, while the one standing still keeps its 10.
            SetField(b, "DamageMultiplierCurve", Curve::Linear(0, 1, 1, 0.5f));
            SetField(b, "MaxSpeed", speed);
        });
    };
    const Ref<BulletFadeDamage> still = Fire(make(0), {20, 20});
    const Ref<BulletFadeDamage> moving = Fire(make(BulletFadeDamage::DistanceUnit / 0.5f), {50, 10});
    Steps(25); // 0.5 s: one distance unit flown.
    EXPECT_FLOAT_EQ(still->Body()->Damage().Value, 10);
    EXPECT_NEAR(moving->Value(), 1, 0.05f);
    // Worked out from the distance the bullet itself reports, which may be slightly off 1, so the
    // tolerance can be much tighter than the one above.
    EXPECT_NEAR(moving->Body()->Damage().Value, 10 * (1 - 0.5f * moving->Value()), 1e-3f);
}

TEST_F(BulletKindsTest, AScriptAnimationShiftsTheBulletSidewaysAndPlaysItsColoursByAge) {
    Ref<SpriteRenderer> sprite;
    const Ref<Bullet> prefab = MakeTemplate("animated", [&](Bullet& b) {
        SetField(b, "MaxSpeed", 0.0f);
        sprite = b.Node().AddComponent<SpriteRenderer>();
        b.Node().AddComponent<AlphaChanger>();
        const Ref<BulletScriptAnimation> animation = b.Node().AddComponent<BulletScriptAnimation>();
        SetField(*animation, "ApplyShiftByTime", true);
        SetField(*animation, "ShiftByTime", Curve::Linear(0, 0, 1, 1));
        SetField(*animation, "ApplySpriteColorByTime", true);
        // The list names the template's sprite, but the checks read the sprite of the fired
        // bullet, so the animation has to reach the bullet's own renderer.
        SetField(*animation, "SpriteColorByTime",
                 std::vector<SpriteColorAnimation>{{._sprites = {sprite},
                                                    ._color = Gradient::Between({0, 0, 0, 1}, {1, 1, 1, 1}),
                                                    ._duration = 2,
                                                    ._loop = true}});
    });
    const Ref<Bullet> bullet = Fire(prefab, {50, 50}, 90);
    const Ref<SpriteRenderer> drawn = bullet->Node().GetComponent<SpriteRenderer>();
    // 50 steps are 1 s, where the shift curve gives 1. The bullet faces up at 90 degrees and has
    // no speed, so x goes from 50 to 49 and y stays.
    Steps(50);
    EXPECT_NEAR(bullet->RigidBody2D()->Position().x, 49, 1e-3f) << "one unit to the left of its flight";
    EXPECT_NEAR(bullet->RigidBody2D()->Position().y, 50, 1e-3f);
    // At 3 s with a duration of 2, the loop is 1 s in, half of the way from black to white, hence
    // 0.5.
    Steps(100); // Three seconds old: half-way through its second loop.
    EXPECT_NEAR(drawn->Color.r, 0.5f, 1e-2f);
    EXPECT_FLOAT_EQ(drawn->Color.a, 1) << "our own bullet at full opacity";
}

} // namespace
} // namespace corvane

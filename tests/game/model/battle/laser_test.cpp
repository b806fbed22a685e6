/*
 * Fires real lasers at spawned bodies and checks what the beam hits, what it damages and when it
 * is shown. LaserTest covers the plain laser: where a line beam ends, who may be damaged, kill
 * limits, loot and visibility. WaveLaserTest adds the screen's borders and covers the reflections
 * sent off a border or a target. Most beams start at (50, 10) and point up, and damage and delays
 * build up through Steps(), 50 of which make a second, so expected values follow from the step
 * count.
 */
#include "game/model/battle/weapons/laser.h"

#include "base/error.h"
#include "engine/physics/colliders.h"
#include "game/model/battle/collectables/collectable_maker.h"
#include "game/model/battle/combat/camera_collider.h"
#include "game/model/battle/weapons/wave_laser.h"
#include "weapon_fixture.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

class LaserTest : public WeaponFixture {
protected:
    // A line laser at a place pointing up, firing at once and without end; its beam is one unit wide and long
    // before it is stretched.
    template <class T = Laser>
    Ref<T> MakeLaser(Vector2 at, BodyLayer layer = BodyLayer::LocalPlayer,
                     const std::type_identity_t<std::function<void(T&)>>& setup = {},
                     const Ref<Body>& owner = nullptr) {
        // The order counts: the node stays inactive while the defaults are written, setup comes
        // after them so that it can override each one, and Init with owner and layer follows once
        // the node is active.
        const Ref<SceneObject> node = SceneObject::Create("laser");
        node->SetPosition(Vector3(at));
        node->SetActive(false);
        const Ref<T> laser = node->AddComponent<T>();
        laser->NormalVisual.RaySprite = SceneObject::Create("ray", node);
        laser->NormalVisual.TopSprite = SceneObject::Create("top", node);
        laser->PredefinedSize = {1, 1};
        laser->FireStartDelay = 0;
        laser->FireLength = 0;
        laser->Damage = {DamageType::Base, 2};
        if (setup)
            setup(*laser);
        node->SetActive(true);
        laser->Init(owner, layer);
        return laser;
    }

    // Colliders on an enemy layer that the beam passes through: they carry no collide item.
    void Plain(Vector2 at, float radius = 0.4f) {
        // On the enemy layer the ray meets these circles, but without an item there is nothing to
        // hit, so it has to skip them and look further.
        const Ref<SceneObject> node = SceneObject::Create("plain");
        node->SetLayer(static_cast<int>(BodyLayer::NormalEnemy));
        node->SetPosition(Vector3(at));
        node->AddComponent<CircleCollider>()->SetRadius(radius);
    }
};

TEST_F(LaserTest, ALineBeamEndsAtTheFirstEnemyAndTakesDamageTimesTicksASecondUntilItsCollidersAreOff) {
    const Ref<Laser> laser = MakeLaser({50, 10});
    const Made first = Spawn({.Name = "first", .At = {50, 50}});
    const Made second = Spawn({.Name = "second", .At = {50, 70}});
    // One step to start and 50 of damage: 2 a tick at 10 ticks a second takes 20 of the 100 hit
    // points.
    Steps(51); // The burst starts in the first step.
    EXPECT_NEAR(first.Body->Hitpoints(), 80, 0.5f) << "2 x 10 a second";
    EXPECT_FLOAT_EQ(second.Body->Hitpoints(), 100) << "behind the first";
    ASSERT_TRUE(laser->LastLineHit);
    // The enemy's collider reaches one unit below its centre, so the beam from y = 10 ends at y =
    // 49. The ray sprite is one unit long, which makes its y scale equal to that length.
    EXPECT_NEAR(laser->LastLineHit->Distance, 39, 1e-3f);
    EXPECT_NEAR(laser->NormalVisual.RaySprite->LocalScale().y, 39, 1e-3f) << "stretched to the hit";
    EXPECT_TRUE(laser->NormalVisual.TopSprite->IsActive()) << "the end flash at a hit";

    first.Item->Collider->SetEnabled(false);
    // Hit points are read only after these steps, since damage may still arrive until the exit has
    // been noticed.
    Steps(2); // The exit comes in the next step.
    const float left = first.Body->Hitpoints();
    Steps(25);
    EXPECT_FLOAT_EQ(first.Body->Hitpoints(), left);
    // Half a second at 20 a second takes 10, so about 90 are left; the tolerance leaves room for
    // the step in which the beam changes over.
    EXPECT_NEAR(second.Body->Hitpoints(), 100 - 20 * 25 * Time::FixedDelta, 0.5f) << "the beam reaches on";
}

TEST_F(LaserTest, ABodyDropsTheLasersLootOnceEachTimeItEntersTheBeam) {
    const Ptr<CollectableMaker> loot = ResourceSystem::Create<CollectableMaker>("Loot/Beam", 7301);
    const Ref<Laser> laser = MakeLaser({50, 10}, BodyLayer::LocalPlayer, [&](Laser& l) {
        SetField(l, "OnHitCollectables", std::vector<CollectableMakerLink>{CollectableMakerLink(loot)});
    });
    const Made enemy = Spawn({.Name = "enemy", .At = {50, 50}});
    // Long enough for several damage ticks, so a drop tied to ticks instead of entries would count
    // more than one.
    Steps(20);
    EXPECT_EQ(StandIns->Drops, 1) << "on entering, not on every tick";

    enemy.Item->Collider->SetEnabled(false);
    // The laser has to notice the exit before the collider comes back; otherwise the body would
    // never have left the beam and no second drop would be due.
    Steps(2);
    enemy.Item->Collider->SetEnabled(true);
    Steps(2);
    EXPECT_EQ(StandIns->Drops, 2);
}

TEST_F(LaserTest, ARayWhoseFirstTenHitsAreSkippedGoesOnAndMeasuresFromTheBeamsOrigin) {
    // Without automatic fire the ray can be cast by hand and its result read directly.
    const Ref<Laser> laser = MakeLaser({50, 10}, BodyLayer::LocalPlayer, [](Laser& l) { l.AutoFire = false; });
    // Twelve circles from y = 20 to y = 42, two more than the ten hits of the first batch, so the
    // search must continue beyond that batch to reach the enemy.
    for (int i = 0; i < 12; ++i)
        Plain({50, 20 + 2.0f * static_cast<float>(i)});
    Spawn({.At = {50, 60}});
    Steps();
    const std::optional<CastHit> hit = laser->CastRay({50, 10}, {0, 1}, 200);
    ASSERT_TRUE(hit);
    // From y = 10 to the enemy's lower edge at 59. A distance counted from the place where the
    // search went on would be shorter.
    EXPECT_NEAR(hit->Distance, 49, 1e-3f);

    // Ten skipped colliders about the origin: the ray cannot get past them and ends, rather than repeating.
    for (int i = 0; i < 10; ++i)
        Plain({20, 10}, 1 + 0.1f * static_cast<float>(i));
    // There is an enemy straight ahead, so the empty result below comes from the ray giving up and
    // not from a lack of targets.
    Spawn({.At = {20, 60}});
    Steps();
    EXPECT_FALSE(laser->CastRay({20, 10}, {0, 1}, 200));
}

TEST_F(LaserTest, APartnersLaserDamagesNothingAndNoLaserDamagesThePartnersCraft) {
    // One pairing of laser, owner and target. The owner's layer counts as well as the laser's: the
    // third case has a laser on an enemy layer that is harmless to us only because a partner's
    // ship owns it.
    struct Case {
        std::string Name;
        BodyLayer LaserLayer;
        BodyLayer OwnerLayer; // None: no owner.
        BodyLayer TargetLayer;
        bool Damaged;
    };
    for (const Case& c :
         {Case{"own laser", BodyLayer::LocalPlayer, BodyLayer::None, BodyLayer::NormalEnemy, true},
          Case{"partner's laser", BodyLayer::RemotePlayer, BodyLayer::None, BodyLayer::NormalEnemy, false},
          Case{"partner's ship's laser", BodyLayer::NormalEnemy, BodyLayer::RemotePlayer, BodyLayer::LocalPlayer,
               false},
          Case{"enemy laser on us", BodyLayer::NormalEnemy, BodyLayer::None, BodyLayer::LocalPlayer, true},
          Case{"enemy laser on the partner", BodyLayer::NormalEnemy, BodyLayer::None, BodyLayer::RemotePlayer, false},
          Case{"enemy laser on the partner's drone", BodyLayer::NormalEnemy, BodyLayer::None,
               BodyLayer::RemotePlayerDrone, false}}) {
        SCOPED_TRACE(c.Name);
        // Spawned in each case but handed to the laser only if the case names an owner layer; at
        // (90, 90) it stands clear of the beam along x = 50.
        const Made owner = Spawn({.Name = "owner", .At = {90, 90}, .Layer = c.OwnerLayer});
        const Ref<Laser> laser =
            MakeLaser({50, 10}, c.LaserLayer, {}, c.OwnerLayer == BodyLayer::None ? nullptr : owner.Body);
        const Made target = Spawn({.Name = "target", .At = {50, 50}, .Layer = c.TargetLayer});
        // 0.4 s at 20 a second would take about 8 of the 100 hit points, enough to tell damage
        // from none.
        Steps(20);
        EXPECT_EQ(target.Body->Hitpoints() < 100, c.Damaged);
        // Tells a target that was turned away from one that was taken in and then damaged by 0.
        if (!c.Damaged)
            EXPECT_EQ(laser->TargetCount(), 0u) << "not even registered";
        // Each case uses the same places, so laser, target and owner must be gone, with a step to
        // settle, before the next one starts.
        laser->Node().Destroy();
        target.Node->Destroy();
        owner.Node->Destroy();
        Steps();
    }
}

TEST_F(LaserTest, KillMaxEndsTheBurstInTheStepOfTheFirstKill) {
    const Ref<Laser> laser = MakeLaser({50, 10}, BodyLayer::LocalPlayer, [](Laser& l) {
        l.KillMax = 1;
        l.Damage = {DamageType::Base, 50};
        l.Type = Laser::LaserType::Box; // Hits all along its length.
    });
    // The weak body dies at the first damage, while the strong one has far too many hit points to
    // add a second kill. Both stand in the beam, so the laser would have had something left to
    // burn when its burst ended.
    const Made weak = Spawn({.Name = "weak", .At = {50, 30}, .Hitpoints = 5});
    const Made strong = Spawn({.Name = "strong", .At = {50, 40}, .Hitpoints = 1000});
    Steps(3);
    EXPECT_TRUE(!weak.Body || weak.Body->IsKilled()) << "gone or dead";
    EXPECT_FALSE(laser->IsFiring());
    EXPECT_EQ(laser->KillCount(), 1);
    EXPECT_FALSE(laser->NormalVisual.RaySprite->IsActive()) << "hidden at the burst's end";
    EXPECT_LT(strong.Body->Hitpoints(), 1000) << "the box beam reaches along its length";
}

TEST_F(LaserTest, ALineLaserThatMustNotAlwaysShowShowsOnlyInStepsInWhichItHits) {
    const Ref<Laser> laser = MakeLaser({50, 10}, BodyLayer::LocalPlayer, [](Laser& l) { l.AlwaysShow = false; });
    Steps(2);
    // Firing and visible are separate states here: the burst runs on from the start while the beam
    // stays hidden for want of a hit.
    EXPECT_TRUE(laser->IsFiring());
    EXPECT_FALSE(laser->Visible());
    const Made enemy = Spawn({.At = {50, 50}});
    Steps(2);
    EXPECT_TRUE(laser->Visible());
    enemy.Node->SetActive(false);
    Steps(2);
    EXPECT_FALSE(laser->Visible());
}

// The type is left at its default, which is the line laser. Init must throw, and the exact message
// is compared, so a change of its wording has to be made here too.
TEST_F(LaserTest, ACustomColliderIsRejectedOnALineLaser) {
    const Ref<SceneObject> node = SceneObject::Create("laser");
    node->SetActive(false);
    const Ref<Laser> laser = node->AddComponent<Laser>();
    laser->CustomCollider = SceneObject::Create("custom", node)->AddComponent<BoxCollider>();
    node->SetActive(true);
    try {
        laser->Init(nullptr, BodyLayer::LocalPlayer);
        ADD_FAILURE() << "no error";
    } catch (const ArgumentError& error) {
        EXPECT_STREQ(error.what(), "[GD] Custom colliders only allowed for Box lasers!");
    }
}

class WaveLaserTest : public LaserTest {
protected:
    // The screen's borders, as the battle puts them up.
    WaveLaserTest() {
        SceneObject::Create("borders")->AddComponent<CameraCollider>();
        // One step with the borders in place before a test adds its laser.
        Steps();
    }

    // Up and to the right, toward the right border.
    Ref<WaveLaser> MakeWave(const std::function<void(WaveLaser&)>& setup = {}) {
        // Turned 45 degrees clockwise, the beam climbs one unit for each unit to the right: from
        // (50, 10) it meets the right border, x = 100, at y = 60. The caller's setup runs last and
        // may override these values.
        const Ref<WaveLaser> laser = MakeLaser<WaveLaser>({50, 10}, BodyLayer::LocalPlayer, [&](WaveLaser& l) {
            l.AllowScreenCollideRight = true;
            l.ReflectsRaysCount = 3;
            l.Node().SetRotation(Quaternion::Euler(0, 0, -45));
            if (setup)
                setup(l);
        });
        return laser;
    }

    // Counts the reflections that are burning now. Entries can be null or inactive, so each is
    // tested before it is asked whether it fires.
    static int Firing(const WaveLaser& laser) {
        int count = 0;
        for (const Ref<WaveLaser>& reflection : laser.Reflections())
            count += reflection && reflection->Node().IsActive() && reflection->IsFiring() ? 1 : 0;
        return count;
    }
};

TEST_F(WaveLaserTest, ABeamOnTheSideBorderSendsOneReflectionAtTheMirrorAngleAfterItsDelay) {
    const Ref<WaveLaser> laser = MakeWave();
    // 45 steps are 0.9 s, just short of the delay of 1 s; the ten below bring it to 1.1 s.
    Steps(45);
    ASSERT_TRUE(laser->IsLastHitIsBorder());
    EXPECT_NEAR(laser->LastLineHit->Point.x, 100, 1e-3f);
    EXPECT_NEAR(laser->LastLineHit->Point.y, 60, 1e-3f);
    EXPECT_EQ(Firing(*laser), 0) << "not before 1 s";
    Steps(10);
    ASSERT_EQ(Firing(*laser), 1) << "one, without the fan";
    const Ref<WaveLaser> reflection = laser->Reflections()[0];
    EXPECT_EQ(reflection->ReflectionNum(), 1);
    // No generations left, so this reflection sends out none of its own.
    EXPECT_EQ(reflection->ReflectsCount, 0);
    EXPECT_EQ(reflection->Node().Name(), "laser/R/1");
    // The side border flips only the x part of the direction: (0.707, 0.707) comes back as
    // (-0.707, 0.707).
    const Vector3 up = reflection->Node().Rotation() * Vector3::Up;
    EXPECT_NEAR(up.x, -std::sqrt(0.5f), 1e-3f);
    EXPECT_NEAR(up.y, std::sqrt(0.5f), 1e-3f);
    EXPECT_NEAR(reflection->Node().Position().x, 100, 1e-3f);

    // An enemy in the reflected beam takes its damage.
    const Made enemy = Spawn({.At = {80, 80}});
    Steps(25);
    EXPECT_LT(enemy.Body->Hitpoints(), 95);
    EXPECT_GT(enemy.Body->Hitpoints(), 85);
}

TEST_F(WaveLaserTest, AFanOfReflectionsIsCentredOnTheMirrorAngleAndNoneComesWithoutGenerations) {
    const Ref<WaveLaser> fan = MakeWave([](WaveLaser& l) {
        l.BorderMultiReflections = true;
        l.BorderMultiReflectionsScale = 0.1f;
    });
    // The same beam from the same place but with no generations, so that after the same 55 steps
    // only this setting can explain the missing reflections.
    const Ref<WaveLaser> none = MakeWave([](WaveLaser& l) { l.ReflectsCount = 0; });
    Steps(55);
    ASSERT_EQ(Firing(*fan), 3);
    std::vector<float> angles;
    for (const Ref<WaveLaser>& reflection : fan->Reflections()) {
        const Vector3 up = reflection->Node().Rotation() * Vector3::Up;
        angles.push_back(std::atan2(up.y, up.x) * 180 / 3.14159265f);
    }
    // The mirror direction is at 135 degrees; the incidence angle is 45, so the fan's spacing is 4.5.
    EXPECT_NEAR(angles[0], 135 + 4.5f, 1e-2f);
    EXPECT_NEAR(angles[1], 135, 1e-2f);
    EXPECT_NEAR(angles[2], 135 - 4.5f, 1e-2f);
    EXPECT_EQ(Firing(*none), 0);
    EXPECT_FALSE(none->ReflectionsActive());
}

TEST_F(WaveLaserTest, AfterAPauseTheBurstGoesOnWithItsBeamAndItsDamage) {
    const Ref<WaveLaser> laser = MakeWave([](WaveLaser& l) { l.FireLength = 0; });
    // On the slanted beam: 20 to the right and 20 up from its origin.
    const Made enemy = Spawn({.At = {70, 30}});
    Steps(5);
    ASSERT_TRUE(laser->Visible());
    laser->SetPaused(true);
    Steps(5);
    EXPECT_FALSE(laser->NormalVisual.RaySprite->IsActive()) << "hidden while paused";
    laser->SetPaused(false);
    // Read after the pause has ended and before the next step, so the loss below can only come
    // from the resumed burst.
    const float before = enemy.Body->Hitpoints();
    Steps(5);
    EXPECT_TRUE(laser->IsFiring());
    EXPECT_TRUE(laser->NormalVisual.RaySprite->IsActive()) << "the burst goes on with its beam";
    EXPECT_LT(enemy.Body->Hitpoints(), before);
}

TEST_F(WaveLaserTest, ReflectionsOffATargetPickDifferentTargetsAndNeverTheOneHit) {
    // Points straight up and into an enemy, so these reflections start from a target and not from
    // a border.
    const Ref<WaveLaser> laser = MakeLaser<WaveLaser>({50, 10});
    const Made hit = Spawn({.Name = "hit", .At = {50, 40}});
    const Made left = Spawn({.Name = "left", .At = {40, 55}});
    const Made right = Spawn({.Name = "right", .At = {62, 52}});
    Steps(55);
    ASSERT_TRUE(laser->IsLastHitIsTarget());
    // Rays without a target of their own are dropped rather than doubled up on one already taken.
    ASSERT_EQ(Firing(*laser), 2) << "two targets for three rays";
    std::vector<std::string> aimedAt;
    for (const Ref<WaveLaser>& reflection : laser->Reflections()) {
        if (!reflection || !reflection->Node().IsActive())
            continue;
        const Vector3 up = reflection->Node().Rotation() * Vector3::Up;
        const Vector3 from = reflection->Node().Position();
        // The body that was hit is among the candidates on purpose: a reflection aimed back at it
        // would put its name in the list. A dot product above 0.999 means an angle of less than
        // about 2.6 degrees.
        for (const Made* target : {&hit, &left, &right}) {
            const Vector3 to = (target->Node->Position() - from).Normalized();
            if (Vector3::Dot(up, to) > 0.999f)
                aimedAt.push_back(target->Node->Name());
        }
    }
    // Which ray takes which target is left open, so the names are compared in sorted order.
    std::ranges::sort(aimedAt);
    EXPECT_EQ(aimedAt, (std::vector<std::string>{"left", "right"}));
    Steps(10);
    EXPECT_LT(left.Body->Hitpoints(), 100) << "the reflections burn their targets";
    EXPECT_LT(right.Body->Hitpoints(), 100);
}

} // namespace
} // namespace corvane

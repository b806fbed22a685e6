#include "engine/scene/time.h"
#include "game/ground/foundation/pools/pool_marker_extensions.h"
#include "game/model/battle/combat/body_manager.h"
#include "game/model/carrier/devices/field_devices.h"
#include "support/allocations.h"
#include "weapon_fixture.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

// A bullet that tells of its bounces, and may go off at the last one as a bomb does.
class ProbeBullet final : public Bullet {
public:
    int Before = 0, After = 0;
    bool GoOffAtBounce = false;

protected:
    void OnBeforeWallCollision() override {
        ++Before;
        if (GoOffAtBounce)
            DestroyOrMoveToPool(&Node());
    }
    void OnAfterWallCollision() override { ++After; }
};

using BulletTest = WeaponFixture;

TEST_F(BulletTest, ABulletHitsOnceAndReturnsToItsPoolCarryingNothingIntoItsNextLife) {
    const Made enemy = Spawn({.At = {50, 60}, .Damage = {DamageType::Base, 1}});
    const Ref<Bullet> prefab = MakeTemplate("shot");
    const Ref<Bullet> bullet = Fire(prefab, {50, 50}, 90, nullptr, {DamageType::Base, 10},
                                    WeaponData{.DamageMultipier = 1.5f, .BulletSpeedMultipier = 2});
    EXPECT_EQ(bullet->Body()->Damage().Value, 15) << "scaled by the weapon's data";
    EXPECT_EQ(Bullet::ActiveBulletsCount(), 1u);
    int pushes = 0;
    bullet->PushEvent.Add(bullet, [&](Ref<Bullet>) { ++pushes; });
    bullet->SaveDamagedBody(*enemy.Body);

    Steps();
    EXPECT_NEAR(bullet->Velocity().y, 200, 1e-3f) << "its speed times the weapon's multiplier";
    Steps(30);
    EXPECT_EQ(enemy.Body->Hitpoints(), 100) << "a body it remembers is not damaged again";

    // The same instance, fired anew: nothing of the last life is left.
    bullet->Body()->Kill(DamageReason::Destroy);
    ASSERT_TRUE(bullet->InPool);
    EXPECT_EQ(pushes, 1);
    EXPECT_EQ(Bullet::ActiveBulletsCount(), 0u);
    const Ref<Bullet> again = Fire(prefab, {50, 50});
    ASSERT_EQ(again, bullet) << "the parked instance is reused";
    EXPECT_FALSE(again->IsDamagedBodySaved(*enemy.Body));
    EXPECT_EQ(again->Owner, nullptr);
    EXPECT_TRUE(again->Body()->OutgoingDamageItems().empty());
    Steps();
    EXPECT_NEAR(again->Velocity().y, 100, 1e-3f);
    Steps(10);
    EXPECT_EQ(enemy.Body->Hitpoints(), 90) << "one hit of 10";
    EXPECT_TRUE(again->InPool) << "used up by the enemy's contact damage";
    EXPECT_EQ(pushes, 1) << "a listener of the last life hears nothing of this one";
    Steps(10);
    EXPECT_EQ(enemy.Body->Hitpoints(), 90);
    EXPECT_EQ(Bullet::ActiveBulletsCount(), 0u);
}

TEST_F(BulletTest, LifetimeAndTheOwnersDeathOrReuseEndABulletWithTheirReasons) {
    struct Case {
        const char* Name;
        std::function<void(const Made& owner)> End;
        DamageReason Reason;
    };
    for (const Case& c :
         {Case{"lifetime", [](const Made&) {}, DamageReason::Timeout},
          Case{"owner dies", [](const Made& o) { o.Body->Kill(DamageReason::Damage); }, DamageReason::OwnerDeath},
          Case{"owner reused",
               [](const Made& o) {
                   o.Node->SetActive(false);
                   o.Node->SetActive(true);
               },
               DamageReason::OwnerDeath}}) {
        SCOPED_TRACE(c.Name);
        const Made owner = Spawn({.Name = "owner", .At = {10, 10}, .Layer = BodyLayer::LocalPlayer});
        const Ref<Bullet> prefab = MakeTemplate(c.Name, [](Bullet& b) {
            SetField(b, "Lifetime", 0.1f);
            SetField(b, "DestroyAfterOwnerDeath", true);
            SetField(b, "RotationSpeed", 90.0f);
        });
        const Ref<Bullet> bullet = Fire(prefab, {80, 20}, 90, owner.Body);
        std::vector<DamageReason> deaths;
        bullet->Body()->DeathEvent.Add(bullet, [&](Body&, DamageReason reason, bool) { deaths.push_back(reason); });
        if (c.Reason != DamageReason::Timeout) {
            Steps();
            c.End(owner);
            Steps();
        } else {
            float lived = 0;
            int steps = 0;
            while (lived <= 0.1f) {
                EXPECT_FALSE(bullet->InPool) << "after " << steps << " steps";
                Steps();
                lived += Time::FixedDelta;
                ++steps;
            }
            Steps();
        }
        EXPECT_EQ(deaths, std::vector{c.Reason});
        EXPECT_TRUE(bullet->InPool);
        if (owner.Node)
            owner.Node->DestroyNow();
    }
    EXPECT_EQ(Bullet::ActiveBulletsCount(), 0u);
}

TEST_F(BulletTest, EachTemplateIsParkedInAPlaceOfItsOwn) {
    const Ref<Bullet> first = MakeTemplate("first");
    const Ref<Bullet> second = MakeTemplate("second");
    const Ref<Bullet> a = Fire(first, {20, 20});
    const Ref<Bullet> b = Fire(second, {30, 20});
    const Ref<Bullet> c = Fire(first, {40, 20});
    for (const Ref<Bullet>& bullet : {a, b, c})
        bullet->Body()->DestroyBody(DamageReason::Destroy);
    EXPECT_EQ(a->Node().Position(), Vector3(0, -1000, 0));
    EXPECT_EQ(b->Node().Position(), Vector3(100, -1000, 0));
    EXPECT_EQ(c->Node().Position(), Vector3(0, -1000, 0));
    Steps(3);
    EXPECT_EQ(a->Node().Position(), Vector3(0, -1000, 0)) << "a parked bullet does not fly";
}

// A parked bullet is seen by nothing, so its pictures are off while it waits; the next shot shows the ones it showed,
// and one that its template keeps off stays off.
TEST_F(BulletTest, AParkedBulletDrawsNothingAndItsNextShotShowsWhatItsTemplateShows) {
    const Ref<Bullet> prefab = MakeTemplate("shot", [](Bullet& b) {
        Square({}, 1, Color::Yellow, &b.Node());
        Square({}, 1, Color::Red, &b.Node())->SetEnabled(false);
    });
    const Ref<Bullet> bullet = Fire(prefab, {50, 50});
    const auto shown = [&] {
        std::vector<bool> enabled;
        for (const Ref<SpriteRenderer>& renderer : bullet->Node().GetComponentsInChildren<SpriteRenderer>())
            enabled.push_back(renderer->Enabled());
        return enabled;
    };
    ASSERT_EQ(shown(), (std::vector{true, false}));
    Steps();
    bullet->Body()->Kill(DamageReason::Destroy);
    ASSERT_TRUE(bullet->InPool);
    EXPECT_EQ(shown(), (std::vector{false, false}));
    Steps(2);
    ASSERT_EQ(Fire(prefab, {50, 50}), bullet);
    EXPECT_EQ(shown(), (std::vector{true, false}));
    Steps();
    EXPECT_TRUE(bullet->Node().GetComponentInChildren<SpriteRenderer>()->IsVisible()) << "seen again once it flies";
}

TEST_F(BulletTest, ACornerUsesBothBouncesInOneStepAndTheBulletThenMayLeave) {
    const Ref<ProbeBullet> prefab =
        MakeTemplate<ProbeBullet>("bouncer", [](ProbeBullet& b) { SetField(b, "MaxWallCollisionsCount", 2); });
    const Ref<ProbeBullet> bullet = Fire(prefab, {99.8f, 99.8f}, 45);
    ASSERT_EQ(GameCamera::ScreenRect(), Rect(0, 0, 100, 100)) << "what the camera shows of the game plane";
    Steps();
    EXPECT_EQ(bullet->WallCollisionsCount(), 2);
    EXPECT_EQ(bullet->Before, 1);
    EXPECT_LT(bullet->Velocity().x, 0);
    EXPECT_LT(bullet->Velocity().y, 0);
    Steps();
    EXPECT_EQ(bullet->After, 1);
}

TEST_F(BulletTest, ABombThatGoesOffAtABounceStaysParked) {
    const Ref<ProbeBullet> prefab =
        MakeTemplate<ProbeBullet>("bomb", [](ProbeBullet& b) { SetField(b, "MaxWallCollisionsCount", 1); });
    const Ref<ProbeBullet> bomb = Fire(prefab, {50, 99.8f}, 90);
    bomb->GoOffAtBounce = true;
    Steps();
    EXPECT_EQ(bomb->Before, 1);
    ASSERT_TRUE(bomb->InPool);
    EXPECT_EQ(bomb->Velocity(), Vector3()) << "the rest of its step did not set it flying";
    EXPECT_FALSE(bomb->RigidBody2D()->IsSimulated());
    EXPECT_FALSE(bomb->Body()->Enabled());
    Steps(5);
    EXPECT_EQ(bomb->Node().Position(), Vector3(0, -1000, 0));
    EXPECT_EQ(Bullet::ActiveBulletsCount(), 0u);
}

TEST_F(BulletTest, AHomingBulletTurnsToItsTargetAndSpinsOnceTheTargetIsGone) {
    const Made enemy = Spawn({.At = {80, 50}});
    const Ref<Bullet> prefab = MakeTemplate("homing", [](Bullet& b) {
        SetField(b, "FollowTarget", true);
        SetField(b, "TargetingSpeed", 180.0f);
        SetField(b, "RotationSpeed", 10.0f);
        SetField(b, "MaxSpeed", 1.0f);
    });
    const Ref<Bullet> bullet = BulletPool::Instance().ForcePop(prefab);
    bullet->RigidBody2D()->SetPosition({50, 50});
    bullet->Init(nullptr, BodyLayer::LocalPlayerBullets, enemy.Body, {DamageType::Base, 1}, WeaponData::Default, {}, 0,
                 false);
    Steps();
    EXPECT_FLOAT_EQ(bullet->RigidBody2D()->AngularVelocity, -180) << "clockwise toward the target, at its limit";
    enemy.Body->Kill(DamageReason::Damage);
    Steps();
    EXPECT_FLOAT_EQ(bullet->RigidBody2D()->AngularVelocity, 10);
}

// What a parked bullet is told late, such as a field's exit that comes a step after the parting, is its own: the
// bullet that has taken its slot in the pool flies as it was shot.
TEST_F(BulletTest, ABulletThatTakesAParkedOnesSlotHearsNothingOfWhatTheParkedOneIsTold) {
    const Ref<Bullet> firstKind = MakeTemplate("first", [](Bullet& b) { SetField(b, "MaxSpeed", 1.0f); });
    const Ref<Bullet> secondKind = MakeTemplate("second", [](Bullet& b) { SetField(b, "MaxSpeed", 1.0f); });
    const Ref<Affector> field = SceneObject::Create("field")->AddComponent<Affector>();
    const Ref<Bullet> first = Fire(firstKind, {20, 20});
    first->SetCurrentAffector(field);
    first->SetAdditionalSpeed({0, 3});
    const int slot = first->FixedUpdateToken();
    BulletPool::Instance().Push(first);
    ASSERT_TRUE(first->InPool);

    const Ref<Bullet> second = Fire(secondKind, {60, 20});
    ASSERT_NE(second, first);
    ASSERT_EQ(second->FixedUpdateToken(), slot) << "the slot that the first left";
    EXPECT_EQ(second->CurrentAffector(), nullptr);
    first->SetCurrentAffector(field);
    first->SetExtraSpeedMultiplier(9);
    first->SetVelocityFromAnimation({4, 4});
    Steps();
    EXPECT_EQ(second->CurrentAffector(), nullptr);
    EXPECT_NEAR(second->Velocity().x, 0, 1e-5f);
    EXPECT_NEAR(second->Velocity().y, 1, 1e-5f) << "its own speed, with none of the first's";

    // And the first, shot again, starts from nothing of what it was told while parked but its field, which a shot's
    // arming clears.
    const Ref<Bullet> again = Fire(firstKind, {20, 20});
    ASSERT_EQ(again, first);
    EXPECT_EQ(again->CurrentAffector(), nullptr);
    EXPECT_EQ(again->AdditionalSpeed(), Vector2::Zero);
    Steps();
    EXPECT_NEAR(again->Velocity().y, 1, 1e-5f);
}

// A trigger's speed or homing, set on a bullet in flight, is what its step flies by, wherever the pool keeps it as
// more bullets than it had room for are shot; the template's are where the next shot starts from.
TEST_F(BulletTest, WhatIsSetOnABulletInFlightIsWhatItsStepFliesByWhileThePoolGrows) {
    const Ref<Bullet> prefab = MakeTemplate("many", [](Bullet& b) {
        SetField(b, "PrespawnCount", 3000);
        SetField(b, "MaxSpeed", 1.0f);
    });
    // Beside the crowd below, which would use it up.
    const Ref<Bullet> watched = Fire(prefab, {97, 50});
    watched->SetMaxSpeed(4);
    // Past the room that the pool took ahead, which makes it take more.
    for (int i = 0; i < 2100; ++i)
        Fire(prefab, {5.0f + static_cast<float>(i % 50) * 1.8f, 5.0f + static_cast<float>(i / 50) * 2.2f});
    watched->SetMaxSpeed(watched->MaxSpeed() + 1);
    Steps();
    EXPECT_FLOAT_EQ(watched->MaxSpeed(), 5);
    EXPECT_NEAR(watched->Velocity().y, 5, 1e-4f);
    BulletPool::Instance().PushAll();
    EXPECT_FLOAT_EQ(watched->MaxSpeed(), 1) << "parked, it answers with the template's";
    EXPECT_EQ(Fire(prefab, {50, 50})->MaxSpeed(), 1);
}

// The bullets may outlive their pool, at the end of a scene: each then keeps its flight itself.
TEST_F(BulletTest, ABulletInFlightKeepsItsFlightWhenItsPoolGoes) {
    const Ref<Bullet> prefab = MakeTemplate("shot", [](Bullet& b) { SetField(b, "MaxSpeed", 1.0f); });
    const Ref<Affector> field = SceneObject::Create("field")->AddComponent<Affector>();
    const Ptr<Bullet> held = Fire(prefab, {50, 50}).Lock();
    held->SetCurrentAffector(field);
    const Ref<BulletPool> pool(&BulletPool::Instance());
    pool->Node().Destroy();
    Steps(2);
    ASSERT_FALSE(pool);
    EXPECT_EQ(held->FixedUpdateToken(), -1);
    EXPECT_EQ(held->CurrentAffector(), field);
    held->SetCurrentAffector(nullptr);
    held->SetExtraSpeedMultiplier(2);
    EXPECT_EQ(held->CurrentAffector(), nullptr);
}

TEST_F(BulletTest, AWarmStepOfTwoThousandBulletsAsksNothingOfTheHeap) {
    const Ref<Bullet> prefab = MakeTemplate("many", [](Bullet& b) {
        SetField(b, "PrespawnCount", 2000);
        SetField(b, "MaxSpeed", 1.0f);
        SetField(b, "RotationSpeed", 30.0f);
    });
    BulletPool::Instance().Prespawn(prefab);
    for (int i = 0; i < 2000; ++i)
        Fire(prefab, {5.0f + static_cast<float>(i % 50) * 1.8f, 5.0f + static_cast<float>(i / 50) * 2.2f});
    EXPECT_EQ(Bullet::ActiveBulletsCount(), 2000u);
    Steps(3);
    EXPECT_EQ(AllocationsOf([&] { Steps(5); }), 0u);
    BulletPool::Instance().PushAll();
    EXPECT_EQ(Bullet::ActiveBulletsCount(), 0u);
    EXPECT_EQ(BodyManager::Instance().BodyCount(), 0) << "no bullet body stays registered";
}

// The first shots of a battle take bullets that the pool made during the load.
TEST_F(BulletTest, ABulletMadeAheadIsFiredTheFirstTimeWithoutAskingTheHeap) {
    const Ref<Bullet> prefab = MakeTemplate("ahead", [](Bullet& b) {
        SetField(b, "PrespawnCount", 20);
        SetField(b, "MaxSpeed", 1.0f);
    });
    BulletPool::Instance().Prespawn(prefab);
    // As many bullets of another kind flew before, so that the battle's lists have their room.
    const Ref<Bullet> before = MakeTemplate("before", [](Bullet& b) { SetField(b, "MaxSpeed", 1.0f); });
    for (int i = 0; i < 20; ++i)
        Fire(before, {5.0f + 4.0f * static_cast<float>(i), 50});
    Steps();
    BulletPool::Instance().PushAll();
    Steps();
    std::vector<Ref<Bullet>> fired;
    fired.reserve(20);
    const size_t allocations = AllocationsOf([&] {
        for (int i = 0; i < 20; ++i)
            fired.push_back(Fire(prefab, {5.0f + 4.0f * static_cast<float>(i), 50}));
    });
    EXPECT_EQ(allocations, 0u);
    ASSERT_EQ(Bullet::ActiveBulletsCount(), 20u);
    BulletPool::Instance().PushAll();
}

} // namespace
} // namespace corvane

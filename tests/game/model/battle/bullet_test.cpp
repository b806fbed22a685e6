/*
 * Fires real bullets from templates through the shared bullet pool and steps the physics to check
 * what they do in flight, on a hit, at a wall and at the end of a life. In each test a template is
 * made first, an instance is popped and armed, steps are run, and the bullet is then read while it
 * flies or after it is parked. The pool and the count of active bullets are global, so several
 * tests end by checking that the count is back to 0. Two tests also count heap allocations, and
 * there the warming up before the measured part matters.
 */
#include "engine/animation/animation_clip.h"
#include "engine/animation/animation_player.h"
#include "engine/scene/time.h"
#include "game/ground/foundation/pools/pool_marker_extensions.h"
#include "game/model/battle/combat/body_manager.h"
#include "support/allocations.h"
#include "weapon_fixture.h"

#include <gtest/gtest.h>

#include <array>

namespace corvane {
namespace {

// A bullet that tells of its bounces, and may go off at the last one as a bomb does.
class ProbeBullet final : public Bullet {
public:
    // Counts of the two hooks. The corner test relies on them to tell one call per step from one
    // call per wall.
    int Before = 0, After = 0;
    bool GoOffAtBounce = false;

protected:
    // Parking the bullet here happens in the middle of its own step, which is the moment the bomb
    // test is after: whatever the step still does must not revive a parked bullet.
    void OnBeforeWallCollision() override {
        ++Before;
        if (GoOffAtBounce)
            DestroyOrMoveToPool(&Node());
    }
    void OnAfterWallCollision() override { ++After; }
};

// A kind of its own with nothing of its own: the pool gives it the whole step, where a plain bullet flies by its
// record.
class WholeStepBullet final : public Bullet {};

using BulletTest = WeaponFixture;

// A plain bullet and its twin of a kind of its own, fired alike and changed alike in flight, are in the same place with
// the same velocity after every step, to the bit: the plain one's record follows every change that its step reads.
TEST_F(BulletTest, APlainFlightMovesToTheBitAsTheWholeStepDoesThroughEveryChangeInFlight) {
    // Both shots get this body as their target, and only the homing case turns towards it. They
    // start at (20, 20) heading -31.5 degrees, well away from it.
    const Made target = Spawn({.At = {80, 90}, .Layer = BodyLayer::NormalEnemy});
    // The two fly in one place, on two sides whose shots do not meet.
    Physics::Current().Layers.SetMeet(static_cast<int>(BodyLayer::LocalPlayerBullets),
                                      static_cast<int>(BodyLayer::EnemyBullets), false);
    // The three callbacks act at different moments: Authored on the template, BeforeArming on the
    // popped instance before Init, and InFlight after the first five steps. ChangesInFlight says
    // whether the velocity must differ between the two comparisons; it is false for the cases
    // whose shots are left alone and fly straight.
    struct Case {
        const char* Name;
        std::function<void(Bullet&)> Authored;
        std::function<void(Bullet&)> BeforeArming;
        std::function<void(Bullet&)> InFlight;
        bool ChangesInFlight = true;
    };
    const auto nothing = [](Bullet&) {};
    for (const Case& c : {
             Case{"straight", nothing, nothing, nothing, false},
             Case{"spinning", [](Bullet& b) { SetField(b, "RotationSpeed", 37.0f); }, nothing, nothing},
             Case{"lent its ship's speed", nothing, [](Bullet& b) { b.SetAdditionalSpeed({0.3f, 1.7f}); },
                  [](Bullet& b) { b.SetAdditionalSpeed({-2.1f, 0.9f}); }},
             Case{"not lent it", [](Bullet& b) { SetField(b, "ApplyAdditionalSpeedFromShip", false); },
                  [](Bullet& b) { b.SetAdditionalSpeed({0.3f, 1.7f}); }, nothing, false},
             Case{"sped up", nothing, [](Bullet& b) { b.SetExtraSpeedMultiplier(1.3f); },
                  [](Bullet& b) {
                      // Both factors of the speed change together here, after the multiplier
                      // already differed from 1 at arming, so a record that kept either old value
                      // would part from the twin.
                      b.SetMaxSpeed(7.3f);
                      b.SetExtraSpeedMultiplier(0.6f);
                  }},
             Case{"pushed as an animation does", nothing, nothing,
                  [](Bullet& b) {
                      b.SetVelocityFromAnimation({1.1f, -0.4f});
                      b.SetAngularVelocityFromAnimation(-23);
                  }},
             Case{"turned to home", [](Bullet& b) { SetField(b, "TargetingSpeed", 90.0f); }, nothing,
                  [](Bullet& b) { b.SetFollowTarget(true); }},
             Case{"switched off and on", nothing, [](Bullet& b) { b.SetAdditionalSpeed({0.3f, 1.7f}); },
                  [](Bullet& b) {
                      // Off and on again with no step in between. The shot carries a lent speed
                      // from before arming, and the check at the end of the loop demands that its
                      // velocity is no longer the one it had before the switch.
                      b.Node().SetActive(false);
                      b.Node().SetActive(true);
                  }},
             // A clip writes past the setters and then tells the component.
             Case{"slowed and spun by its own clip",
                  [](Bullet& b) {
                      const Ptr<AnimationClip> clip = Make<AnimationClip>();
                      clip->SetLength(1);
                      // The first key equals the template's MaxSpeed of 11, so the clip starts
                      // from the authored speed and slows the bullet from there, while the second
                      // track brings the spin up from 0.
                      clip->Tracks.push_back({.Field = "Bullet.MaxSpeed", .Keys = {{0, 11}, {1, 3}}});
                      clip->Tracks.push_back({.Field = "Bullet.RotationSpeed", .Keys = {{0, 0}, {1, 60}}});
                      b.Node().AddComponent<AnimationPlayer>()->SetClip(clip);
                  },
                  nothing, nothing},
         }) {
        SCOPED_TRACE(c.Name);
        // The type is an explicit template argument of the lambda, hence the operator() calls
        // below. The shared speed is set before c.Authored, so a case could replace it. Templates
        // are named after the case, which gives each case two of its own.
        const auto make = [&]<class T>(const std::string& name) {
            return MakeTemplate<T>(name, [&](Bullet& b) {
                SetField(b, "MaxSpeed", 11.0f);
                c.Authored(b);
            });
        };
        const Ref<Bullet> plainPrefab = make.operator()<Bullet>(Args("plain {0}", c.Name));
        const Ref<WholeStepBullet> twinPrefab = make.operator()<WholeStepBullet>(Args("twin {0}", c.Name));
        std::array<Ref<Bullet>, 2> shots;
        for (size_t i = 0; i < shots.size(); ++i) {
            // Place, rotation and the case's own changes all come before Init, so that both shots
            // are armed from the same state. Index 0 is the plain bullet and index 1 its twin.
            shots[i] = BulletPool::Instance().ForcePop(i == 0 ? plainPrefab : Ref<Bullet>(twinPrefab));
            shots[i]->RigidBody2D()->SetPosition({20, 20});
            shots[i]->RigidBody2D()->SetRotation(-31.5f);
            c.BeforeArming(*shots[i]);
            shots[i]->Init(nullptr, i == 0 ? BodyLayer::LocalPlayerBullets : BodyLayer::EnemyBullets, target.Body,
                           {DamageType::Base, 1}, WeaponData{.BulletSpeedMultipier = 1.7f}, {}, 0, false);
        }
        // Compared after 5 and after 10 steps. Position and rotation add up over the steps, so a
        // difference in an earlier step still shows in them.
        const auto same = [&](const char* when) {
            SCOPED_TRACE(when);
            EXPECT_EQ(shots[0]->Node().Position(), shots[1]->Node().Position());
            EXPECT_EQ(shots[0]->Node().Rotation(), shots[1]->Node().Rotation());
            EXPECT_EQ(shots[0]->Velocity(), shots[1]->Velocity());
            EXPECT_EQ(shots[0]->RigidBody2D()->AngularVelocity, shots[1]->RigidBody2D()->AngularVelocity);
        };
        Steps(5);
        same("armed");
        // Taken after the first comparison and before the change, so that the check below proves
        // the case really altered the flight. Without it, a change that did nothing would pass as
        // two equal flights.
        const Vector3 before = shots[0]->Velocity();
        for (const Ref<Bullet>& shot : shots)
            c.InFlight(*shot);
        Steps(5);
        same("changed in flight");
        if (c.ChangesInFlight)
            EXPECT_NE(shots[0]->Velocity(), before) << "the change is one that its step reads";
        // Both shots leave before the next case fires from the same point.
        for (const Ref<Bullet>& shot : shots)
            shot->Body()->Kill(DamageReason::Destroy);
    }
}

// The first life is loaded with everything that could leak: scaled damage, a doubled speed, a push
// listener and a remembered body. The second life is fired with the defaults, and each of these is
// then checked to be gone. The enemy deals 1 contact damage so that the second shot is used up by
// its hit.
TEST_F(BulletTest, ABulletHitsOnceAndReturnsToItsPoolCarryingNothingIntoItsNextLife) {
    const Made enemy = Spawn({.At = {50, 60}, .Damage = {DamageType::Base, 1}});
    const Ref<Bullet> prefab = MakeTemplate("shot");
    const Ref<Bullet> bullet = Fire(prefab, {50, 50}, 90, nullptr, {DamageType::Base, 10},
                                    WeaponData{.DamageMultipier = 1.5f, .BulletSpeedMultipier = 2});
    // 10 × 1.5 = 15.
    EXPECT_EQ(bullet->Body()->Damage().Value, 15) << "scaled by the weapon's data";
    EXPECT_EQ(Bullet::ActiveBulletsCount(), 1u);
    int pushes = 0;
    bullet->PushEvent.Add(bullet, [&](Ref<Bullet>) { ++pushes; });
    // The enemy stands 10 above the muzzle, right in the line of fire, so only this memory keeps
    // the shot from hurting it.
    bullet->SaveDamagedBody(*enemy.Body);

    Steps();
    // The fixture's template flies at 100, as the second life shows, and 100 × 2 = 200. At 90
    // degrees all of it is along y.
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
    // If the remembered body survived the reuse, the second shot would pass through the enemy and
    // its hit points would stay at 100.
    EXPECT_FALSE(again->IsDamagedBodySaved(*enemy.Body));
    EXPECT_EQ(again->Owner, nullptr);
    EXPECT_TRUE(again->Body()->OutgoingDamageItems().empty());
    Steps();
    EXPECT_NEAR(again->Velocity().y, 100, 1e-3f);
    Steps(10);
    EXPECT_EQ(enemy.Body->Hitpoints(), 90) << "one hit of 10";
    EXPECT_TRUE(again->InPool) << "used up by the enemy's contact damage";
    EXPECT_EQ(pushes, 1) << "a listener of the last life hears nothing of this one";
    // More steps after the hit: a bullet already parked must not damage the enemy a second time.
    Steps(10);
    EXPECT_EQ(enemy.Body->Hitpoints(), 90);
    EXPECT_EQ(Bullet::ActiveBulletsCount(), 0u);
}

// The same template settings serve all three cases, so the short lifetime is present in the owner
// cases as well. Those run only two steps, and the expected reason tells which end came first.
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
                   // By the next step the owner's node is active again, so the bullet cannot learn
                   // of the reuse by just asking whether its owner is active.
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
        // Every death is recorded, and the comparison below is with a list of one, so a bullet
        // that died twice or with a second reason would fail too.
        bullet->Body()->DeathEvent.Add(bullet, [&](Body&, DamageReason reason, bool) { deaths.push_back(reason); });
        if (c.Reason != DamageReason::Timeout) {
            Steps();
            c.End(owner);
            Steps();
        } else {
            // The time lived is summed step by step in floats instead of being turned into a step
            // count, and the bullet must still be flying at each check until the sum has passed
            // 0.1. The extra step after the loop gives it room to end.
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
        // An owner that was killed may have no node left. One that still has it is removed at
        // once, so that it does not stand in the next case.
        if (owner.Node)
            owner.Node->DestroyNow();
    }
    EXPECT_EQ(Bullet::ActiveBulletsCount(), 0u);
}

// The place belongs to the template and not to the instance: a and c come from the first template
// and share x = 0, while b from the second lies 100 further along. All of them wait at y = -1000,
// far below the screen.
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
    // One picture on and one off. With a single picture the test could not tell restoring the
    // template's state from switching everything on.
    const Ref<Bullet> prefab = MakeTemplate("shot", [](Bullet& b) {
        Square({}, 1, Color::Yellow, &b.Node());
        Square({}, 1, Color::Red, &b.Node())->SetEnabled(false);
    });
    const Ref<Bullet> bullet = Fire(prefab, {50, 50});
    // Reads the flags in the order of the children, disabled renderers included, so the lists
    // below always have two entries.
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

// From (99.8, 99.8) at 45 degrees both edges at 100 are only 0.2 away, so the first step crosses
// both. Two collisions are counted but the hook before them runs once, since it belongs to the
// step and not to the wall.
TEST_F(BulletTest, ACornerUsesBothBouncesInOneStepAndTheBulletThenMayLeave) {
    const Ref<ProbeBullet> prefab =
        MakeTemplate<ProbeBullet>("bouncer", [](ProbeBullet& b) { SetField(b, "MaxWallCollisionsCount", 2); });
    const Ref<ProbeBullet> bullet = Fire(prefab, {99.8f, 99.8f}, 45);
    ASSERT_EQ(GameCamera::ScreenRect(), Rect(0, 0, 100, 100)) << "what the camera shows of the game plane";
    Steps();
    EXPECT_EQ(bullet->WallCollisionsCount(), 2);
    EXPECT_EQ(bullet->Before, 1);
    // Both parts of the velocity have turned, which shows that each wall was answered and not just
    // the first one found.
    EXPECT_LT(bullet->Velocity().x, 0);
    EXPECT_LT(bullet->Velocity().y, 0);
    Steps();
    EXPECT_EQ(bullet->After, 1);
}

TEST_F(BulletTest, ABombThatGoesOffAtABounceStaysParked) {
    const Ref<ProbeBullet> prefab =
        MakeTemplate<ProbeBullet>("bomb", [](ProbeBullet& b) { SetField(b, "MaxWallCollisionsCount", 1); });
    const Ref<ProbeBullet> bomb = Fire(prefab, {50, 99.8f}, 90);
    // Set on the fired instance, not on the template. The bullet is 0.2 below the top edge and
    // flies up, so its first step reaches the wall and the hook parks it there.
    bomb->GoOffAtBounce = true;
    Steps();
    EXPECT_EQ(bomb->Before, 1);
    ASSERT_TRUE(bomb->InPool);
    EXPECT_EQ(bomb->Velocity(), Vector3()) << "the rest of its step did not set it flying";
    EXPECT_FALSE(bomb->RigidBody2D()->IsSimulated());
    EXPECT_FALSE(bomb->Body()->Enabled());
    // A body or a velocity left switched on would carry the bomb away from its parking place
    // during these steps.
    Steps(5);
    EXPECT_EQ(bomb->Node().Position(), Vector3(0, -1000, 0));
    EXPECT_EQ(Bullet::ActiveBulletsCount(), 0u);
}

TEST_F(BulletTest, AHomingBulletTurnsToItsTargetAndSpinsOnceTheTargetIsGone) {
    // The target is 30 units off and the bullet flies at 1 unit per second, so it cannot arrive
    // within the two steps of the test.
    const Made enemy = Spawn({.At = {80, 50}});
    const Ref<Bullet> prefab = MakeTemplate("homing", [](Bullet& b) {
        SetField(b, "FollowTarget", true);
        SetField(b, "TargetingSpeed", 180.0f);
        SetField(b, "RotationSpeed", 10.0f);
        SetField(b, "MaxSpeed", 1.0f);
    });
    // Popped and armed by hand, since the target has to be passed to Init.
    const Ref<Bullet> bullet = BulletPool::Instance().ForcePop(prefab);
    bullet->RigidBody2D()->SetPosition({50, 50});
    bullet->Init(nullptr, BodyLayer::LocalPlayerBullets, enemy.Body, {DamageType::Base, 1}, WeaponData::Default, {}, 0,
                 false);
    Steps();
    EXPECT_FLOAT_EQ(bullet->RigidBody2D()->AngularVelocity, -180) << "clockwise toward the target, at its limit";
    // With the target dead the bullet falls back from the homing limit of 180 to its own
    // RotationSpeed of 10.
    enemy.Body->Kill(DamageReason::Damage);
    Steps();
    EXPECT_FLOAT_EQ(bullet->RigidBody2D()->AngularVelocity, 10);
}

// The 2000 shots form a grid of 50 columns and 40 rows, from (5, 5) to (93.2, 90.8). All start
// inside the 100 by 100 screen, and at speed 1 they stay there for the eight steps.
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
    // Unmeasured steps first, so that lists and buffers have grown to their working size before
    // the count begins.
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
    // Makes the 20 instances before the measured part. Without it the first shots would have to
    // build bullets and the count could not be 0.
    BulletPool::Instance().Prespawn(prefab);
    // As many bullets of another kind flew before, so that the battle's lists have their room.
    const Ref<Bullet> before = MakeTemplate("before", [](Bullet& b) { SetField(b, "MaxSpeed", 1.0f); });
    for (int i = 0; i < 20; ++i)
        Fire(before, {5.0f + 4.0f * static_cast<float>(i), 50});
    Steps();
    BulletPool::Instance().PushAll();
    Steps();
    std::vector<Ref<Bullet>> fired;
    // Room for all 20 up front, because a vector growing inside the measured lambda would be
    // counted as an allocation of the bullets.
    fired.reserve(20);
    const size_t allocations = AllocationsOf([&] {
        for (int i = 0; i < 20; ++i)
            fired.push_back(Fire(prefab, {5.0f + 4.0f * static_cast<float>(i), 50}));
    });
    EXPECT_EQ(allocations, 0u);
    // Checked after the measurement, to show that the 20 shots were really fired and the zero is
    // not that of an idle loop.
    ASSERT_EQ(Bullet::ActiveBulletsCount(), 20u);
    BulletPool::Instance().PushAll();
}

} // namespace
} // namespace corvane

/*
 * Checks the life of pooled hit visuals: they are popped from a template, tied to a struck body by
 * Init, kept beside that body, and returned to the pool when they are done. The fixture offers two
 * inactive templates, one that burns its target and one that only shows. A struck body keeps a
 * list of its visuals and the pool counts those in play, so a return has to show in both places.
 * Steps moves the battle on, and hits run out during it.
 */
#include "game/model/battle/visuals/hit_pool.h"

#include "game/model/battle/battle_fixture.h"
#include "game/model/battle/held_assets.h"
#include "game/model/missions/phases/phase_behaviours.h"
#include "support/allocations.h"
#include "support/sanitizers.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

// A battle with a burning mark (dealing twice the bullet's damage per second) and a plain hit visual as templates.
class HitPoolTest : public BattleFixture {
protected:
    HitPoolTest() {
        const Ref<SceneObject> burn = SceneObject::Create("burn");
        burn->SetActive(false);
        Burn = burn->AddComponent<DamageHit>();
        SetField(*Burn, "_timeLimit", 0.5f);
        SetField(*Burn, "_period", 0.1f);
        // With a bullet of 10 damage this makes 20 per second, so about 2 for each period of 0.1 s
        // and 10 over the whole 0.5 s.
        SetField(*Burn, "_damageMultiplier", 2.0f);
        const Ref<SceneObject> spark = SceneObject::Create("spark");
        spark->SetActive(false);
        Spark = spark->AddComponent<Hit>();
    }

    // The pool is a singleton that outlives a test, so its node goes here along with the hits it
    // holds.
    ~HitPoolTest() override { HitPool::Instance().Node().Destroy(); }

    // A bullet of 10 damage.
    Made Bullet(Vector2 at = {40, 40}, BodyLayer layer = BodyLayer::LocalPlayerBullets) {
        // The TestBullet that Before adds is where two of the tests put the hit that the bullet is
        // to leave behind.
        return Spawn({.Name = "bullet",
                      .At = at,
                      .Hitpoints = 1,
                      .Layer = layer,
                      .Damage = {DamageType::Base, 10},
                      .Radius = 0,
                      .Before = [](SceneObject& node, Body&) { node.AddComponent<TestBullet>(); }});
    }

    Ref<DamageHit> Burn;
    Ref<Hit> Spark;
};

TEST_F(HitPoolTest, ADamageHitBurnsItsTargetByTheBulletsDamagePerSecondUntilItsTimeIsUp) {
    const Made target = Spawn({.Name = "target", .Hitpoints = 100, .Radius = 0});
    const Made bullet = Bullet();
    const Ref<HitBase> burn = HitPool::Instance().Pop(Burn);
    ASSERT_TRUE(burn);
    burn->Init(target.Body, bullet.Body, {50, 50, 0});
    EXPECT_EQ(target.Body->HitsOnBody().size(), 1u);
    Steps(10);
    // Every 0.1 s, as soon as the steps' sum reaches it.
    EXPECT_LT(target.Body->Hitpoints(), 98);
    // Two burns of about 2 leave about 96, which lies between the bounds; a third would bring it
    // to about 94.
    EXPECT_GT(target.Body->Hitpoints(), 95);
    Steps(20);
    EXPECT_NEAR(target.Body->Hitpoints(), 90, 0.01f) << "20 per second for 0.5 s, and no more";
    EXPECT_TRUE(burn->InPool);
    EXPECT_TRUE(target.Body->HitsOnBody().empty());
    EXPECT_EQ(HitPool::Instance().ActiveHitCount(), 0);
}

TEST_F(HitPoolTest, ADamageHitWhoseTargetDiesGoesBackToThePoolOnceAndClean) {
    // Killed by the last burn of its time, which makes the body return its visuals within the step that ends the burn;
    // dead before it came; killed by something else.
    for (const int c : {0, 1, 2}) {
        // A full burn deals 10 in five parts. From 9.9, four parts leave about 1.9, so the fifth
        // kills, in the same step in which the burn's own time runs out.
        const Made target = Spawn({.Name = "target", .Hitpoints = c == 0 ? 9.9f : 100.0f, .Radius = 0});
        if (c == 1)
            target.Body->Kill(DamageReason::Damage);
        const Made bullet = Bullet();
        const Ref<HitBase> burn = HitPool::Instance().Pop(Burn);
        ASSERT_TRUE(burn) << c;
        // In case 1 the target is dead already, and a burn given to it must still find its way
        // back to the pool.
        burn->Init(target.Body, bullet.Body, {50, 50, 0});
        if (c == 2)
            target.Body->Kill(DamageReason::Damage);
        Steps(30);
        // A dead body may be destroyed by now, so the reference is tested before the body is
        // asked.
        EXPECT_TRUE(!target.Body || target.Body->IsDead()) << c;
        EXPECT_TRUE(burn->InPool) << c;
        EXPECT_EQ(burn->Target, nullptr) << c;
        EXPECT_TRUE(burn.As<DamageHit>()->Damage().IsEmpty()) << c;
        EXPECT_EQ(HitPool::Instance().ActiveCount(), 0) << c;
        // The statistics are kept by template, so the lookup takes Burn and not the popped
        // instance.
        EXPECT_EQ(HitPool::Instance().Stats().Find(Ref<HitBase>(Burn.Get()))->ActiveCount, 0) << c;
        EXPECT_EQ(HitPool::Instance().ActiveHitCount(), 0) << c;
        EXPECT_EQ(HitPool::Instance().Pop(Burn), burn) << "the same instance comes out again, once";
        // Had the burn been returned twice, the pool would list it twice and hand it out here
        // again while it is already in use.
        EXPECT_EQ(HitPool::Instance().Pop(Burn) == burn, false);
        // Takes back what the two pops above brought out, so that the next case starts with
        // nothing in play.
        HitPool::Instance().PushAll();
    }
}

TEST_F(HitPoolTest, ABulletLeavesItsHitOnTheBodyThatItStrikesAndTheHitFollowsThatBody) {
    const Made bullet = Bullet({52, 50});
    SetField(*bullet.Node->GetComponent<TestBullet>(), "Hit", Ref<HitBase>(Spark.Get()));
    const Made enemy = Spawn({.Name = "enemy", .Hitpoints = 100, .Radius = 0});
    // The damage goes to the bullet, not to the enemy: it uses up the bullet's single hitpoint,
    // and the enemy passed along as the cause is the body that receives the spark.
    bullet.Body->ApplyDamage({DamageType::Base, 1}, Vector2::Zero, true, DamageReason::Damage,
                             Ref<Object>(enemy.Body.Get()));
    ASSERT_EQ(enemy.Body->HitsOnBody().size(), 1u);
    const Ref<HitBase> spark = enemy.Body->HitsOnBody()[0];
    EXPECT_EQ(spark->Target, enemy.Body);
    EXPECT_NEAR(spark->Node().Position().x, 52, 1e-4);
    // The spark sat 2 to the right of the enemy, at 52 against 50. That distance is kept, so an
    // enemy at 60 puts it at 62.
    enemy.Node->SetPosition({60, 50, 0});
    spark->Follow();
    EXPECT_NEAR(spark->Node().Position().x, 62, 1e-4);

    Steps();
    EXPECT_TRUE(spark->InPool) << "a spark without particles or clips is done at once";
    EXPECT_TRUE(enemy.Body->HitsOnBody().empty());
    // A returned visual is moved away to the parking place and does not stay where it was last
    // seen.
    EXPECT_NEAR(spark->Node().Position().x, HitPool::ParkingPlace.x, 1e-4);
}

// A ship that came in this moment is struck by a volley: its list of visuals has room for them already.
TEST_F(HitPoolTest, ANewBodyTakesItsFirstHitsWithoutAskingTheHeap) {
    const Made bullet = Bullet();
    // All eight are popped before the counting starts, which leaves Init, and with it the growth
    // of the body's list, as the thing measured.
    std::vector<Ref<HitBase>> sparks;
    for (int i = 0; i < 8; ++i)
        sparks.push_back(HitPool::Instance().ForcePop(Spark));
    ASSERT_TRUE(std::ranges::all_of(sparks, [](const Ref<HitBase>& spark) { return spark != nullptr; }));
    const Made target = Spawn({.Name = "target", .Hitpoints = 100, .Radius = 0});
    const size_t allocations = AllocationsOf([&] {
        for (const Ref<HitBase>& spark : sparks)
            spark->Init(target.Body, bullet.Body, {50, 50, 0});
    });
    EXPECT_EQ(allocations, 0u);
    EXPECT_EQ(target.Body->HitsOnBody().size(), sparks.size());
    EXPECT_TRUE(bullet.Body->HitsOnBody().capacity() == 0) << "a bullet's body is never struck by a visual";
}

// The pool's own lists of the hits in play have their room from the mission's load: a battle that shows more hits at
// once than ever before asks nothing of the heap for them.
TEST_F(HitPoolTest, MoreHitsAtOnceThanBeforeTakeNoMemoryOnceTheTemplateIsMadeAhead) {
    if (UnderAddressSanitizer)
        GTEST_SKIP() << "the sanitizer allocates for itself";
    constexpr int Many = 40;
    // Prespawn takes the number from the template, so it has to be set there first.
    SetField(*Spark, "_prespawnCount", Many);
    ASSERT_EQ(HitPool::Instance().Prespawn(Spark), Many);
    std::vector<Ref<HitBase>> shown;
    // Room is reserved up front, or the test's own vector would be counted as an allocation of the
    // pool.
    shown.reserve(Many);
    const size_t allocations = AllocationsOf([&] {
        for (int i = 0; i < Many; ++i)
            shown.push_back(HitPool::Instance().ForcePop(Spark));
        // The returns start after the last pop, so all 40 hits are in play at the same moment and
        // the pool's lists reach their full length.
        for (const Ref<HitBase>& spark : shown)
            HitPool::Instance().Push(spark);
    });
    EXPECT_EQ(allocations, 0u);
    EXPECT_EQ(std::ranges::count(shown, nullptr), 0);
    EXPECT_EQ(HitPool::Instance().ActiveHitCount(), 0);
    // The count still equals the number made ahead, so ForcePop found a ready instance each time
    // and never had to build one.
    EXPECT_EQ(HitPool::Instance().Pool().Find(Ref<HitBase>(Spark.Get()))->Count(), Many) << "none made in play";
}

TEST_F(HitPoolTest, ABurnStaysOnlyWhereItsBulletMayDamageTheStruckBody) {
    // The partner's bullets and the partner's craft are settled on the partner's device; a plain hit still shows.
    struct Case {
        BodyLayer Bullet;
        BodyLayer Struck;
        bool Spark;
        bool Stays;
    };
    // Of the three burns, the local player's stays and the two that concern the partner do not.
    // The last case has the same layers as the second and differs in its visual alone, which shows
    // that the rule binds burns and not plain hits.
    for (const Case c : {Case{BodyLayer::LocalPlayerBullets, BodyLayer::NormalEnemy, false, true},
                         Case{BodyLayer::RemotePlayerBullets, BodyLayer::NormalEnemy, false, false},
                         Case{BodyLayer::EnemyBullets, BodyLayer::RemotePlayer, false, false},
                         Case{BodyLayer::RemotePlayerBullets, BodyLayer::NormalEnemy, true, true}}) {
        const std::string name = std::to_string(static_cast<int>(c.Bullet)) + " on " +
                                 std::to_string(static_cast<int>(c.Struck)) + (c.Spark ? " spark" : " burn");
        const Made bullet = Bullet({52, 50}, c.Bullet);
        SetField(*bullet.Node->GetComponent<TestBullet>(), "Hit",
                 c.Spark ? Ref<HitBase>(Spark.Get()) : Ref<HitBase>(Burn.Get()));
        const Made struck = Spawn({.Name = "struck", .Hitpoints = 100, .Layer = c.Struck, .Radius = 0});
        bullet.Body->ApplyDamage({DamageType::Base, 1}, Vector2::Zero, true, DamageReason::Damage,
                                 Ref<Object>(struck.Body.Get()));
        EXPECT_EQ(struck.Body->HitsOnBody().size(), c.Stays ? 1u : 0u) << name;
        if (!c.Spark) {
            // Thirty steps outlast the burn's 0.5 s, so a burn that stays has taken its full 10
            // and leaves 90, while a refused one leaves the 100 untouched.
            Steps(30);
            EXPECT_NEAR(struck.Body->Hitpoints(), c.Stays ? 90.0f : 100.0f, 0.01f) << name;
        }
        // The spark case runs no steps, so its visual is still in play here and needs this call to
        // go back.
        HitPool::Instance().PushAll();
        EXPECT_EQ(HitPool::Instance().ActiveHitCount(), 0) << name;
    }
}

// A phase's effect with a hit visual shows on its device, where the plain template would show, not at the origin.
TEST_F(HitPoolTest, APhasesHitVisualShowsOnItsDevice) {
    const Ptr<HeldAssets> assets = Make<HeldAssets>();
    AppController::Set(Service::Of<IAssetManager>(assets));
    const Ref<SceneObject> plain = SceneObject::Create("plain");
    plain->SetActive(false);
    assets->Templates[1] = plain;
    assets->Templates[2] = Ref(&Spark->Node());
    const Ref<SceneObject> device = SceneObject::Create("device");
    // The device stands off the origin and is turned, so a visual that ignored its place or its
    // rotation would fail the checks below.
    device->SetPosition({30, 20, 0});
    device->SetRotation(Quaternion::Euler(0, 0, 90));
    const Ref<PhaseFxBehaviour> phases = device->AddComponent<PhaseFxBehaviour>();
    SetField(*phases, "Fx",
             std::optional(std::vector{SceneObjectLinkSafe(AssetId<SceneObject>(1)),
                                       SceneObjectLinkSafe(AssetId<SceneObject>(1))}));
    // The lists run parallel, one entry for each state. State 0 has an empty hit link, and state 1
    // has the spark, which then wins over the plain template in the same position of Fx.
    SetField(*phases, "Hits", std::optional(std::vector{HitLink(), HitLink(AssetId<HitBase>(2))}));
    phases->SetState(1);
    ASSERT_EQ(phases->Spawned().size(), 1u);
    const Ref<SceneObject> shown = phases->Spawned().front();
    ASSERT_TRUE(shown->GetComponent<Hit>()) << "the hit visual stands in for the template";
    EXPECT_EQ(shown->Parent(), device);
    EXPECT_NEAR(shown->Position().x, 30, 1e-4f);
    EXPECT_NEAR(shown->Position().y, 20, 1e-4f);
    // The visual is a child of the device, so a local position of 0 means that it was placed in
    // the device's space and will move along with it.
    EXPECT_NEAR(shown->LocalPosition().x, 0, 1e-4f);
    EXPECT_NEAR(Quaternion::Angle(shown->Rotation(), device->Rotation()), 0, 1e-2f);
    device->Destroy();
}

} // namespace
} // namespace corvane

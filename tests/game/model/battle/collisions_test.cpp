/*
 * Brings ships, enemies, bullets, walls and loot together and checks what each contact costs them.
 * One test calls the damage calculation alone with a table of cases and another hands contacts to
 * the collide system itself; the others spawn overlapping objects, let steps find and resolve the
 * touch, then read hit points, events and removals. Layers decide who meets and who can be hurt,
 * so some tests change a layer or the layer matrix first. For a pair limited to one hit per
 * meeting, a further hit needs the two to part and enter again.
 */
#include "battle_fixture.h"
#include "game/model/battle/collectables/collectable.h"
#include "game/model/battle/controller/i_gameplay_systems.h"
#include "game/model/battle/effects/bonus_config.h"
#include "game/model/battle/effects/bonus_holder.h"
#include "game/model/battle/ships/ship.h"
#include "support/allocations.h"

#include <gtest/gtest.h>

#include <limits>

namespace corvane {
namespace {

constexpr float Infinite = std::numeric_limits<float>::infinity();

TEST(CollisionAmounts, BothSidesTradeTheHitsThatDestroyTheWeakerOne) {
    struct Case {
        const char* Name;
        // Index 0 is the first side and 1 the second. Damage0 is what one hit takes from the first
        // side, so it is the other side's contact damage, and To0 is what the first side loses in
        // total.
        float Hp0, Hp1;
        bool Once0, Once1, Allow0, Allow1;
        float Damage0, Damage1;
        float To0, To1;
    };
    for (const Case& c : {
             // The first side falls after 3 hits of 40 and the second only after 7 of 30, so 3
             // hits are traded: 120 and 90. The total is not cut to the 100 hit points that are
             // there. Infinite damage is the exception and comes out as the victim's hit points,
             // 200 in the wall's row. In the last row only the first side can fall, after 4 hits
             // of 30, which gives 120.
             Case{"a ram: 3 hits kill the enemy", 100, 200, false, false, true, true, 40, 30, 120, 90},
             Case{"once on either side: one hit each", 100, 200, false, true, true, true, 40, 30, 40, 30},
             Case{"a wall destroys outright and is not hurt", 200, 1, false, false, true, false, Infinite, 0, 200, 0},
             Case{"a solid bullet and an enemy trade one hit", 100, 50, false, false, true, true, 10, 50, 10, 50},
             Case{"damage below 0.01 hurts nobody", 100, 100, false, false, true, true, 0.005f, 0.005f, 0, 0},
             Case{"neither may be hurt", 100, 100, false, false, false, false, 10, 10, 0, 0},
             Case{"only one may be hurt: it takes what kills it", 100, 100, false, false, true, false, 30, 10, 120, 0},
         }) {
        const auto amounts =
            GameplayCollideSystem::CalcDamage(c.Hp0, c.Hp1, c.Once0, c.Once1, c.Allow0, c.Allow1, c.Damage0, c.Damage1);
        // The expected amounts are whole numbers that a float holds exactly, so no tolerance is
        // needed.
        EXPECT_EQ(amounts.ToFirst, c.To0) << c.Name;
        EXPECT_EQ(amounts.ToSecond, c.To1) << c.Name;
    }
}

using CollisionTest = BattleFixture;

// The enemy falls after 3 hits of 40, and in that time the player takes 3 x 30, which leaves 110
// of 200.
TEST_F(CollisionTest, ARamIsResolvedOnceThoughBothSidesReportIt) {
    const Made player = Spawn({.Name = "player",
                               .At = {50, 50},
                               .Hitpoints = 200,
                               .Layer = BodyLayer::LocalPlayer,
                               .Damage = {DamageType::Base, 40}});
    const Made enemy = Spawn({.Name = "enemy", .At = {51, 50}, .Hitpoints = 100, .Damage = {DamageType::Body, 30}});
    std::vector<float> taken;
    player.Body->DamageEvent.Add(Owner::None(), [&](Body&, const BodyDamageInfo& info) {
        // The whole trade arrives as one event of 90, not as three of 30. A second entry would
        // mean that the pair had been resolved again from the other side.
        taken.push_back(info.Damage.Value);
        EXPECT_EQ(info.Damage.Type, DamageType::Body) << "the type of the other side's contact damage";
    });
    Steps();
    EXPECT_FALSE(enemy.Node) << "killed and removed";
    EXPECT_EQ(player.Body->Hitpoints(), 110);
    EXPECT_EQ(taken, std::vector<float>{90});
    Steps(3);
    EXPECT_EQ(player.Body->Hitpoints(), 110) << "a lasting touch of two ships is not a new hit";
}

TEST_F(CollisionTest, AWallDestroysAShipAndShowsOnlyABlockedHit) {
    const Made wall =
        Spawn({.Name = "wall", .Hitpoints = 1, .Layer = BodyLayer::Wall, .Damage = DamageValue::Infinity});
    // The ship's 40 would far exceed the wall's single hit point. An immortal body loses nothing
    // and raises FakeDamageEvent instead, which is counted below.
    wall.Body->SetImmortal(true);
    // The shield comes on top of the hit points and still does not save the ship from infinite
    // damage.
    const Made ship = Spawn({.Name = "ship",
                             .Hitpoints = 200,
                             .Shield = 50,
                             .Layer = BodyLayer::LocalPlayer,
                             .Damage = {DamageType::Base, 40}});
    int blocked = 0;
    wall.Body->FakeDamageEvent.Add(Owner::None(), [&](Body&, DamageType) { ++blocked; });
    Steps();
    EXPECT_FALSE(ship.Node) << "killed and removed";
    EXPECT_EQ(blocked, 1);
    EXPECT_EQ(wall.Body->Hitpoints(), 1);
}

// One hit of 50 kills the enemy, and the bullet takes one hit of 10 in return. The ethereal bullet
// keeps 90 of its 100 and lives on, while the solid one drops to 0 whatever the trade would have
// left it.
TEST_F(CollisionTest, ASolidBulletIsUsedUpByItsHitAndAnEtherealOneTakesOnlyTheTrade) {
    for (const bool ethereal : {false, true}) {
        const Made bullet = Spawn(
            {.Name = "bullet",
             .Hitpoints = 100,
             .Layer = BodyLayer::LocalPlayerBullets,
             .Damage = {DamageType::Base, 50},
             .Before = [&](SceneObject& node, Body&) { node.AddComponent<TestBullet>()->Configure(ethereal, false); }});
        // The same flag has to reach both the bullet component, through Configure above, and the
        // body.
        bullet.Body->SetEthereal(ethereal);
        const Made enemy =
            Spawn({.Name = "enemy", .At = {50.5f, 50}, .Hitpoints = 50, .Damage = {DamageType::Base, 10}});
        // Negative, so that a missing damage event cannot pass for a real remainder.
        float bulletLeft = -1;
        bullet.Body->DamageEvent.Add(Owner::None(),
                                     [&](Body& body, const BodyDamageInfo&) { bulletLeft = body.Hitpoints(); });
        // The handler above writes to a local of this loop, and it fires in this step, before the
        // bullet is removed.
        Steps();
        EXPECT_FALSE(enemy.Node) << ethereal;
        EXPECT_EQ(bulletLeft, ethereal ? 90 : 0) << ethereal;
        EXPECT_EQ(!bullet.Node, !ethereal) << "only the used-up bullet is removed";
        // The surviving bullet would otherwise stay where the next round spawns its own.
        if (bullet.Node)
            bullet.Node->DestroyNow();
    }
}

TEST_F(CollisionTest, ABulletThatRemembersItsBodiesHitsEachOnceThroughAllItsColliders) {
    for (const bool once : {true, false}) {
        // Spawned inactive, so that both side colliders and their collide items exist before
        // Activate sets the layer and brings the enemy to life.
        const Made enemy = Spawn({.Name = "enemy", .Hitpoints = 100, .Radius = 0, .Inactive = true});
        // Circles of radius 1.5 at -1 and 1 both cover the enemy's centre, where the bullet sits,
        // so it touches two colliders of one body at once.
        for (const float x : {-1.0f, 1.0f}) {
            const Ref<SceneObject> side = SceneObject::Create("side", enemy.Node);
            side->SetLocalPosition({x, 0, 0});
            side->AddComponent<CircleCollider>()->SetRadius(1.5f);
            side->AddComponent<CollideItem>();
        }
        Activate(enemy, BodyLayer::NormalEnemy);
        const Made bullet = Spawn(
            {.Name = "bullet",
             .Hitpoints = 1000,
             .Layer = BodyLayer::LocalPlayerBullets,
             .Damage = {DamageType::Base, 10},
             .Before = [&](SceneObject& node, Body&) { node.AddComponent<TestBullet>()->Configure(true, once); }});
        // A solid bullet would be used up by its first hit and never show whether the second
        // collider counts.
        bullet.Body->SetEthereal(true);
        bullet.Body->SetDamage({DamageType::Base, 10}, true);
        Steps(3);
        // Each counted contact costs 10. With the memory on, only the first of the two colliders
        // counts and 90 remain; without it both count and 80 remain.
        EXPECT_EQ(enemy.Body->Hitpoints(), once ? 90 : 80) << once;
        // Both survive the round, so they are removed by hand before the next pair is spawned on
        // the same spot.
        bullet.Node->DestroyNow();
        enemy.Node->DestroyNow();
    }
}

TEST_F(CollisionTest, ABulletGivesItsBonusesToTheLivingBodyThatItHurts) {
    const Made bullet = Spawn({.Name = "bullet",
                               .Hitpoints = 1,
                               .Layer = BodyLayer::EnemyBullets,
                               .Damage = {DamageType::Base, 10},
                               .Before = [](SceneObject& node, Body&) {
                                   node.AddComponent<TestBullet>()->Configure(
                                       false, false, {BonusConfigLink(ConfigId<BonusConfig>(3))});
                               }});
    // At least 1 of contact damage, or the solid bullet would trade all the hits that kill the ship at once.
    const Made ship = Spawn({.Name = "ship",
                             .Layer = BodyLayer::LocalPlayer,
                             .Damage = {DamageType::Base, 1},
                             .Before = [](SceneObject& node, Body&) { node.AddComponent<BonusHolder>(); }});
    // The bullet's link was made before this config existed. That works because the link carries
    // just the id; the config has to be there by the time the hit lands.
    ResourceSystem::Create<BonusConfig>("Bonuses/OnHit", 3);
    Steps();
    // The bullet's single hit point is gone after one hit of 1, so the ship takes one hit of 10
    // from its default 100.
    EXPECT_EQ(ship.Body->Hitpoints(), 90);
    const std::vector<Ref<IBonusData>> bonuses = ship.Node->GetComponent<BonusHolder>()->Bonuses();
    // Asserted, because the next line reads the first element.
    ASSERT_EQ(bonuses.size(), 1u);
    EXPECT_EQ(bonuses[0]->Config()->ConfigId(), 3u);
}

// Two pairs, 60 units apart, share one step: the partner's shot on an enemy, and an enemy's shot
// on the partner's ship. Neither victim loses hit points, yet both shots are spent.
TEST_F(CollisionTest, ThePartnersObjectsNeitherHurtNorAreHurtHere) {
    // A TestBullet that is left unconfigured acts as a solid one.
    const auto solid = [](SceneObject& node, Body&) { node.AddComponent<TestBullet>(); };
    const Made partnerShot = Spawn({.Name = "partner shot",
                                    .At = {20, 50},
                                    .Hitpoints = 1,
                                    .Layer = BodyLayer::RemotePlayerBullets,
                                    .Damage = {DamageType::Base, 10},
                                    .Before = solid});
    const Made enemy = Spawn({.Name = "enemy", .At = {20.5f, 50}, .Hitpoints = 50});
    const Made partner = Spawn({.Name = "partner", .At = {80, 50}, .Layer = BodyLayer::RemotePlayer});
    const Made enemyShot = Spawn({.Name = "enemy shot",
                                  .At = {80.5f, 50},
                                  .Hitpoints = 1,
                                  .Layer = BodyLayer::EnemyBullets,
                                  .Damage = {DamageType::Base, 10},
                                  .Before = solid});
    Steps();
    EXPECT_EQ(enemy.Body->Hitpoints(), 50);
    EXPECT_EQ(partner.Body->Hitpoints(), 100);
    // Fails if either of the two shots is still there.
    EXPECT_FALSE(partnerShot.Node || enemyShot.Node) << "bullets are always used up";
}

TEST_F(CollisionTest, ALayerThatMeetsNothingPartsAPairAndItsReturnMeetsAgain) {
    Physics& physics = Physics::Current();
    // Turns the layer off against every layer, itself included, so that a body moved to it parts
    // from whatever it touches.
    for (int layer = 0; layer < SceneObject::LayerCount; ++layer)
        physics.Layers.SetMeet(static_cast<int>(BodyLayer::NoCollide), layer, false);
    // Hits are limited to one per meeting on both sides. Otherwise the first contact would trade
    // hits until one of the two fell, and no second meeting could be seen.
    const Made ship = Spawn({.Name = "ship",
                             .Hitpoints = 1000,
                             .Layer = BodyLayer::LocalPlayer,
                             .Damage = {DamageType::Base, 1},
                             .DamageOnce = true});
    const Made enemy = Spawn(
        {.Name = "enemy", .At = {50.5f, 50}, .Hitpoints = 1000, .Damage = {DamageType::Base, 10}, .DamageOnce = true});
    // The first step brings the enter and its hit of 10; the second shows that staying in touch
    // adds none.
    Steps(2);
    EXPECT_EQ(ship.Body->Hitpoints(), 990);
    // Parts the pair without moving either body, so that only the layer can explain what happens
    // next.
    ship.Body->SetBodyLayer(BodyLayer::NoCollide, false);
    Steps(2);
    EXPECT_EQ(ship.Body->Hitpoints(), 990);
    // Goes back to the layer the ship was spawned with. The overlap is still there, so it counts
    // as a new meeting and costs another 10.
    ship.Body->ResetBodyLayer();
    Steps(2);
    EXPECT_EQ(ship.Body->Hitpoints(), 980) << "a new enter after the parting";
}

TEST_F(CollisionTest, AShipFliesOverAGroundEnemyThatItsShotsStillHit) {
    LayerMatrix& layers = Physics::Current().Layers;
    // Only ships and normal enemies are taken out for the ground layer. Player bullets are not
    // touched here, which is why the shot below still lands.
    for (const BodyLayer other : {BodyLayer::LocalPlayer, BodyLayer::NormalEnemy})
        layers.SetMeet(static_cast<int>(BodyLayer::LowerEnemy), static_cast<int>(other), false);
    const Made ground = Spawn(
        {.Name = "ground", .Hitpoints = 50, .Damage = {DamageType::Base, 30}, .Before = [](SceneObject&, Body& body) {
             SetField(body, "CollisionType", CollisionType::Ground);
         }});
    EXPECT_EQ(ground.Item->Node().Layer(), static_cast<int>(BodyLayer::LowerEnemy)) << "by its collision type";
    const Made ship =
        Spawn({.Name = "ship", .Hitpoints = 200, .Layer = BodyLayer::LocalPlayer, .Damage = {DamageType::Base, 40}});
    // Both stand on the same spot, so unchanged hit points mean that the layers kept them apart.
    Steps(2);
    EXPECT_EQ(ship.Body->Hitpoints(), 200);
    EXPECT_EQ(ground.Body->Hitpoints(), 50);

    const Made shot = Spawn({.Name = "shot",
                             .Hitpoints = 1,
                             .Layer = BodyLayer::LocalPlayerBullets,
                             .Damage = {DamageType::Base, 20},
                             .Before = [](SceneObject& node, Body&) { node.AddComponent<TestBullet>(); }});
    Steps();
    // The shot has 1 hit point and meets 30 of contact damage, so it is gone after one hit, and
    // the ground enemy goes from 50 to 30.
    EXPECT_EQ(ground.Body->Hitpoints(), 30);
}

TEST_F(CollisionTest, OnlyAShipsBodyPicksUpLoot) {
    const Ref<SceneObject> loot = SceneObject::Create("loot");
    // Inactive until it is fully built, so that the collide item wakes with its collider and the
    // coin in place.
    loot->SetActive(false);
    loot->SetPosition({50, 50, 0});
    loot->AddComponent<KinematicBody>();
    loot->AddComponent<CircleCollider>()->SetRadius(1);
    const Ref<Collectable> coin = loot->AddComponent<Collectable>();
    coin->Coins = 3;
    const Ref<CollideItem> item = loot->AddComponent<CollideItem>();
    loot->SetActive(true);
    EXPECT_TRUE(item->Collider->IsTrigger()) << "a collider without a body is a trigger";

    const Made bullet = Spawn({.Name = "bullet", .Layer = BodyLayer::LocalPlayerBullets});
    Steps();
    // The step after the removal lets this contact end before the ship arrives, so a coin taken
    // later can be credited to the ship alone.
    bullet.Node->DestroyNow();
    Steps();
    // The check below that the coin is gone means something only if it was still there at this
    // point.
    ASSERT_TRUE(coin);
    EXPECT_EQ(Context->Score()->Coins(), 0);

    const Made ship = Spawn({.Name = "ship", .Layer = BodyLayer::LocalPlayer, .Before = [](SceneObject& node, Body&) {
                                 node.AddComponent<Ship>();
                             }});
    Steps();
    EXPECT_FALSE(coin) << "taken, and with no pool it is destroyed";
    EXPECT_EQ(Context->Score()->Coins(), 3);
}

TEST_F(CollisionTest, ContactsDamageAndHitPointEventsAskNothingOfTheHeapOnceWarm) {
    Physics& physics = Physics::Current();
    for (int layer = 0; layer < SceneObject::LayerCount; ++layer)
        physics.Layers.SetMeet(static_cast<int>(BodyLayer::NoCollide), layer, false);
    const Made ship = Spawn({.Name = "ship",
                             .Hitpoints = 1e9f,
                             .Layer = BodyLayer::LocalPlayer,
                             .Damage = {DamageType::Base, 1},
                             .DamageOnce = true});
    const Made enemy = Spawn(
        {.Name = "enemy", .At = {50.5f, 50}, .Hitpoints = 1e9f, .Damage = {DamageType::Base, 1}, .DamageOnce = true});
    // Kept outside the lambda, so the alternation carries on from one call to the next. It is even
    // after the first 40 steps, so the measured run starts in the same phase as the warm-up.
    int step = 0;
    // The pair parts and meets again every other step, so that each meeting trades a hit.
    const auto play = [&](int steps) {
        for (int i = 0; i < steps; ++i, ++step) {
            // Even steps put the ship back on its own layer and odd ones take it off, so 40 steps
            // hold 20 meetings.
            ship.Body->SetBodyLayer(step % 2 ? BodyLayer::NoCollide : BodyLayer::LocalPlayer, false);
            // Healing on every step brings that path into the measured run as well.
            enemy.Body->Heal(1, DamageReason::Heal);
            Steps();
        }
    };
    // The warm-up lets the buffers grow to the size they need. Only the repeat after it is held to
    // zero allocations.
    play(40);
    const float before = ship.Body->Hitpoints();
    EXPECT_EQ(AllocationsOf([&] { play(40); }), 0u);
    EXPECT_EQ(ship.Body->Hitpoints(), before - 20) << "a hit at each meeting";
}

TEST_F(CollisionTest, ADisposedSystemTakesNoMoreContacts) {
    const Made a = Spawn({.Name = "a"});
    const Made b = Spawn({.Name = "b", .At = {50.5f, 50}});
    // Handed over directly and before any step, so the buffer holds just what this test puts in.
    Collide->AddContact({a.Item, b.Item, {}});
    Collide->AddContact({b.Item, a.Item, {}});
    EXPECT_EQ(Collide->BufferedCount(), 1u) << "either order is the same pair";
    Collide->Dispose();
    Collide->AddContact({a.Item, b.Item, {}});
    // Covers two things: Dispose dropped the pair that was already buffered, and the contact added
    // after it was turned away.
    EXPECT_EQ(Collide->BufferedCount(), 0u);
    Steps();
    EXPECT_EQ(a.Body->Hitpoints(), 100);
}

} // namespace
} // namespace corvane

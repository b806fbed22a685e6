/*
 * Checks how a weapon finds and aims at a target, from the choice of body layers to the rating of
 * the bodies on them. The layer and lead cases call static helpers with plain values and need no
 * battle. The others spawn bodies, which the target manager registers by layer, and then search
 * from a fixed point with a direction and a sector. Player-side searches read that registry, so a
 * body that is masked, untargetable or dead must drop out of the results.
 */
#include "battle_fixture.h"
#include "game/model/battle/targeting/target_helper.h"
#include "game/model/battle/targeting/target_manager.h"
#include "game/model/battle/targeting/target_selector.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

using L = BodyLayer;

TEST(TargetLayers, ATypeSelectsTheLayersOfItsSideAndKind) {
    struct Case {
        const char* Name;
        BodyLayer Searcher;
        TargetType Type;
        std::vector<BodyLayer> Layers;
    };
    // The lists are compared in order as well as content: walls come between the normal and the
    // body-to-body enemies. A wall is only ever an addition to enemy objects here, so asking for
    // walls alone gives an empty list.
    for (const Case& c : {
             Case{"enemy ships for the player",
                  L::LocalPlayer,
                  TargetType::EnemyShip,
                  {L::LowerEnemy, L::NormalEnemy, L::BodyToBodyEnemy}},
             Case{"enemy objects add walls",
                  L::LocalPlayerDrone,
                  TargetType::EnemyObject,
                  {L::LowerEnemy, L::NormalEnemy, L::Wall, L::BodyToBodyEnemy}},
             Case{"walls alone are nothing", L::LocalPlayer, TargetType::Wall, {}},
             Case{"the player's ship for an enemy",
                  L::NormalEnemy,
                  TargetType::EnemyShip,
                  {L::LocalPlayer, L::PlayerFriendlyShip}},
             Case{"fragile enemy bullets",
                  L::LocalPlayerBullets,
                  TargetType::FragileEnemyBullet,
                  {L::FragileEnemyBullets}},
             Case{"friendly ships leave out the partner's",
                  L::LocalPlayerDrone,
                  TargetType::FriendlyShip,
                  {L::LocalPlayer, L::PlayerFriendlyShip}},
         }) {
        std::vector<BodyLayer> layers;
        TargetHelper::GetLayers(layers, c.Searcher, c.Type);
        EXPECT_EQ(layers, c.Layers) << c.Name;
    }
    // Any accepts the same pair of layers that IsEnemy refuses, so passing the layer check does
    // not make two bodies enemies.
    EXPECT_TRUE(TargetHelper::IsCorrectLayer(L::RemotePlayer, L::NormalEnemy, TargetType::Any));
    EXPECT_FALSE(TargetHelper::IsEnemy(L::RemotePlayer, L::NormalEnemy)) << "the partner's objects are never a side";
}

TEST(TargetLead, AShotMeetsATargetThatMovesSteadily) {
    // Leading this target would tilt the shot by 0.2 / 10 = 0.02 in x, which the exact comparison
    // would catch.
    const Vector3 direct = TargetHelper::GetShootDirectionVector({0, 0, 0}, {}, {0, 10, 0}, {0.2f, 0, 0}, 10);
    EXPECT_EQ(direct, Vector3(0, 1, 0)) << "a target that all but stands is aimed at directly";
    // With a shot speed of 0 there is no meeting time to solve for, so the result falls back to
    // the unit vector towards the target.
    EXPECT_EQ(TargetHelper::GetShootDirectionVector({0, 0, 0}, {}, {10, 0, 0}, {5, 0, 0}, 0), Vector3(1, 0, 0));

    // The meeting time solves 10² + (6t)² = (10t)², so 64t² = 100 and t = 1.25. The aim is then
    // (7.5, 10) / 12.5 = (0.6, 0.8).
    const Vector3 aim = TargetHelper::GetShootDirectionVector({0, 0, 0}, {}, {0, 10, 0}, {6, 0, 0}, 10);
    // Meets at t = 1.25 s: the target at (7.5, 10), the shot after 12.5 units.
    EXPECT_NEAR(aim.x, 0.6f, 1e-4f);
    EXPECT_NEAR(aim.y, 0.8f, 1e-4f);
    EXPECT_EQ(aim.z, 0);
}

struct TargetTest : BattleFixture {
    // The layer decides the side, so the same helper also places the player's and the partner's
    // ships.
    Made Enemy(std::string name, Vector2 at, BodyLayer layer = L::NormalEnemy) {
        return Spawn({.Name = std::move(name), .At = at, .Layer = layer});
    }

    // The best target of a player's weapon at (50, 10) that faces up, with a sector of 180.
    Ref<Body> Best(float angleWeight = 0.1f, std::vector<std::string> tags = {}) {
        return TargetHelper::GetBestTarget({50, 10}, Vector3::Up, L::LocalPlayer, TargetType::EnemyShip, angleWeight,
                                           180, tags, 10);
    }
};

TEST_F(TargetTest, TheBestTargetIsNearAndAheadAndTiesGoToTheFirst) {
    const Made far = Enemy("far", {50, 90});
    const Made near = Enemy("near", {50, 40});
    EXPECT_EQ(Best().Get(), near.Body.Get()) << "dead ahead, the nearer one, not the first";
    const Made aside = Enemy("aside", {80, 40});
    // From (50, 10) this body is 30 across and 30 up, 45 degrees off, while the other two are both
    // at 0 degrees.
    EXPECT_EQ(Best(1).Get(), far.Body.Get()) << "by angle alone the two ahead tie, and the first gathered wins";
    // With no weight on the angle the distances decide: 30 for near, about 42 for aside and 80 for
    // far. Nobody wears the tag yet, so asking for it changes nothing.
    EXPECT_EQ(Best(0, {"x"}).Get(), near.Body.Get());
    far.Body->SetBodyTag("x");
    EXPECT_EQ(Best(0.1f, {"x"}).Get(), far.Body.Get()) << "a tag multiplies the rating";

    const Made twin = Enemy("twin", {50, 40});
    EXPECT_EQ(Best().Get(), near.Body.Get()) << "an equal rating keeps the earlier one";
    (void)aside;
}

TEST_F(TargetTest, TheSectorAndTheScreenAreStrictLimits) {
    // A sector of 180 reaches 90 degrees to each side of the facing, with the limit itself left
    // out. The body is level with the weapon, so it is on that limit when facing up and dead ahead
    // when facing right.
    const Made beside = Enemy("beside", {80, 10});
    EXPECT_FALSE(Best()) << "exactly 90 degrees off a sector of 180";
    EXPECT_FALSE(TargetHelper::GetBestTarget({50, 10}, Vector3::Up, L::LocalPlayer, TargetType::EnemyShip, 0.1f, 180,
                                             {}, 10, nullptr, {}, {}, Rect(0, 0, 100, 100)));
    EXPECT_EQ(TargetHelper::GetBestTarget({50, 10}, Vector3::Right, L::LocalPlayer, TargetType::EnemyShip, 0.1f, 180,
                                          {}, 10, nullptr, {}, {}, Rect(0, 0, 100, 100))
                  .Get(),
              beside.Body.Get());
    // The body stands at x = 80, exactly where this screen ends.
    EXPECT_FALSE(TargetHelper::GetBestTarget({50, 10}, Vector3::Right, L::LocalPlayer, TargetType::EnemyShip, 0.1f, 180,
                                             {}, 10, nullptr, {}, {}, Rect(0, 0, 80, 100)))
        << "on the screen's edge is off it";
    // Facing right finds this body above, so here the exclusion alone empties the result.
    const TargetHelper::BodySet exclude{beside.Body.Get()};
    EXPECT_FALSE(TargetHelper::GetBestTarget({50, 10}, Vector3::Right, L::LocalPlayer, TargetType::EnemyShip, 0.1f, 180,
                                             {}, 10, &exclude));
}

TEST_F(TargetTest, OnlyLivingTargetableBodiesOfUnmaskedLayersAreFound) {
    TargetManager::Instance().SetNotTargetLayers({L::FragileEnemyBullets});
    const Made shot = Enemy("shot", {50, 30}, L::FragileEnemyBullets);
    EXPECT_EQ(shot.Body->TargetIndex(), -1) << "a masked layer is never registered";
    EXPECT_FALSE(TargetHelper::GetBestTarget({50, 10}, Vector3::Up, L::LocalPlayer, TargetType::FragileEnemyBullet,
                                             0.1f, 180, {}, 10));

    const Made enemy = Enemy("enemy", {50, 30});
    // Setting the flag does not touch the registry by itself; the step after it brings the
    // registration up to date, both when the flag is cleared and when it is set again.
    enemy.Body->IsTargetable = false;
    Steps();
    EXPECT_EQ(enemy.Body->TargetIndex(), -1) << "targetability is followed each step";
    EXPECT_FALSE(Best());
    enemy.Body->IsTargetable = true;
    Steps();
    EXPECT_EQ(Best().Get(), enemy.Body.Get());
    enemy.Body->SetBodyLayerDefault(L::LowerEnemy, true);
    // TargetIndex is the body's place in the list of its current layer, so it must be looked up in
    // the new layer's list. The move needs no step.
    EXPECT_EQ(&TargetManager::Instance().Targets(L::LowerEnemy)[enemy.Body->TargetIndex()]->Node(), enemy.Node.Get())
        << "a new default layer moves the registration";
    EXPECT_TRUE(TargetManager::Instance().Targets(L::NormalEnemy).Count() == 0);
    // The search for enemy ships covers the lower layer too, so it comes back empty because of the
    // death and not the move. No step is needed for that either.
    enemy.Body->Kill(DamageReason::Damage);
    EXPECT_FALSE(Best());
}

TEST_F(TargetTest, ADownedPartStaysOutOfTheRegistryWhileItsRootStepsIt) {
    // The boss starts inactive so that the gun is already its child when the activation brings
    // both to life.
    const Made boss = Spawn({.Name = "boss", .Inactive = true});
    const Made gun = Spawn({.Name = "gun", .Parent = boss.Node});
    Activate(boss, L::NormalEnemy);
    EXPECT_NE(gun.Body->TargetIndex(), -1);
    gun.Body->Kill(DamageReason::Damage);
    // The boss lives on and keeps stepping its parts; following targetability on each step must
    // not register the dead gun again.
    Steps(3);
    EXPECT_EQ(gun.Body->TargetIndex(), -1);
    EXPECT_EQ(Best().Get(), boss.Body.Get());
}

TEST_F(TargetTest, ASpectatorsSearchFindsThePartnersShipInPlaceOfItsOwn) {
    const Made partner = Enemy("partner", {50, 30}, L::RemotePlayer);
    EXPECT_EQ(TargetHelper::GetBestTarget({50, 10}, Vector3::Up, L::LocalPlayerDrone, TargetType::FriendlyShip, 0.1f,
                                          180, {}, 10)
                  .Get(),
              partner.Body.Get());
    // The own ship is 50 away and the partner's only 20, yet the own one wins: the partner's is a
    // fallback, not a rival in the rating.
    const Made own = Enemy("own", {50, 60}, L::LocalPlayer);
    EXPECT_EQ(TargetHelper::GetBestTarget({50, 10}, Vector3::Up, L::LocalPlayerDrone, TargetType::FriendlyShip, 0.1f,
                                          180, {}, 10)
                  .Get(),
              own.Body.Get());
}

TEST_F(TargetTest, AnEnemySearchFindsNothingWithoutABattlesPlayerTarget) {
    // The player is straight ahead of this searcher and on a layer that its type selects, so
    // neither the sector nor the layers explain the empty result.
    Enemy("player", {50, 30}, L::LocalPlayer);
    EXPECT_FALSE(
        TargetHelper::GetBestTarget({50, 60}, -Vector3::Up, L::NormalEnemy, TargetType::EnemyShip, 0.1f, 180, {}, 10))
        << "the enemy side does not search the registries";
}

TEST_F(TargetTest, ASelectorSearchesFromItsProviderAndKeepsATargetOnlyWhileItStillQualifies) {
    const Made enemy = Enemy("enemy", {50, 40});
    const Ref<OptimalTargetSelector> selector = Place<OptimalTargetSelector>(Vector3(50, 10, 0));
    SetField<TargetSelectorBase>(*selector, "ValidateCachedTargetPosition", true);
    EXPECT_EQ(selector->GetTarget(L::LocalPlayer, TargetType::EnemyShip, nullptr).Get(), enemy.Body.Get());
    EXPECT_TRUE(selector->ValidateTarget(enemy.Body.Get(), nullptr));
    // Only the selector moves. The enemy at y = 40 is still alive and registered, so its position
    // alone disqualifies it.
    selector->Node().SetPosition({50, 60, 0});
    EXPECT_FALSE(selector->ValidateTarget(enemy.Body.Get(), nullptr)) << "now behind it";
    EXPECT_EQ(selector->TargetSector(), 180);
}

} // namespace
} // namespace corvane

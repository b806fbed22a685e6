#include "game/battle/ships/ship.h"
#include "game/battle/weapons/bullet_pool.h"
#include "ship_fixture.h"
#include "support/allocations.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

// Two ships face each other across the screen and fire without end, each gun from its mount; the bullets hit the other
// ship, so that every step has shots, flights, contacts, damage and the rage refresh that follows the hit points.
class WarmBattleTest : public ShipFixture {
protected:
    static constexpr uint32_t AutoGunId = 7;

    WarmBattleTest() {
        LayerMatrix& layers = Physics::Current().Layers;
        for (int a = 0; a < SceneObject::LayerCount; ++a)
            for (int b = 0; b < SceneObject::LayerCount; ++b)
                layers.SetMeet(a, b, false);
        layers.SetMeet(static_cast<int>(BodyLayer::LocalPlayer), static_cast<int>(BodyLayer::EnemyBullets), true);
        layers.SetMeet(static_cast<int>(BodyLayer::NormalEnemy), static_cast<int>(BodyLayer::LocalPlayerBullets), true);

        ParamValues values = Plain();
        values.Hitpoints = 1e5f;
        values.RageMultiplier = 0.2f;
        SetBase(values);
        const Ref<SceneObject> node = MakeGun("auto gun");
        const Ref<Gun> gun = node->GetComponent<Gun>();
        gun->AutoFire = true;
        gun->FireRate = 20;
        gun->Damage = {DamageType::Base, 1};
        gun->DefaultBulletPrefab = Round;
        Assets->Templates[AutoGunId] = node;
        BulletPool::Instance().Prespawn(Round);
    }

    Ref<Ship> Armed(Vector2 at, float heading, BodyLayer layer) {
        const Ref<Ship> ship =
            MakeShip({{SlotPointType::BaseWeapon, SlotKind::None, AutoGunId}}, "ship", at, [](SceneObject& node) {
                node.AddComponent<CircleCollider>()->SetRadius(2);
                node.AddComponent<CollideItem>();
                Square(node.Position(), 4, Color::White, &node);
            });
        ship->SetRotation(Quaternion::Euler(0, 0, heading));
        Live(ship, layer);
        ship->Body()->SetDamage({DamageType::Base, 10}, false);
        return ship;
    }

    Ref<Bullet> Round = MakeTemplate("round", [](Bullet& b) {
        SetField(b, "PrespawnCount", 200);
        SetField(b, "MaxSpeed", 100.0f);
        SetField(b, "Lifetime", 1.0f);
        Square({}, 1, Color::White, &b.Node());
    });
};

TEST_F(WarmBattleTest, ShipsFiringAndBulletsHittingAskNothingOfTheHeapOnceThePoolsAreWarm) {
    const Ref<Ship> player = Armed({50, 20}, 0, BodyLayer::LocalPlayer);
    const Ref<Ship> enemy = Armed({50, 80}, 180, BodyLayer::NormalEnemy);
    // Until the first shots have crossed the screen; the pool's bullets that come next have never hit anything.
    Steps(40);
    const float playerBefore = player->HitPoints();
    const float enemyBefore = enemy->HitPoints();
    ASSERT_LT(enemyBefore, 1e5f) << "the shots reach the other ship";

    EXPECT_EQ(AllocationsOf([&] { Steps(50); }), 0u);
    EXPECT_FLOAT_EQ(playerBefore - player->HitPoints(), 20) << "a second of fire at 20 shots, each of 1";
    EXPECT_FLOAT_EQ(enemyBefore - enemy->HitPoints(), 20);
    EXPECT_GT(player->SlotPoints()[0]->Weapon()->Data.DamageMultipier, 1) << "the rage refresh came in the while";
}

} // namespace
} // namespace corvane

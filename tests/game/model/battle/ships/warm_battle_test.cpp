#include "game/model/battle/effects/aura_holder.h"
#include "game/model/battle/effects/bonus_holder.h"
#include "game/model/battle/effects/damage_effects.h"
#include "game/model/battle/effects/effect_holder.h"
#include "game/model/battle/ships/ship.h"
#include "game/model/battle/weapons/bullet_pool.h"
#include "ship_fixture.h"
#include "support/allocations.h"
#include "support/sanitizers.h"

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

    Ref<Ship> Armed(Vector2 at, float heading, BodyLayer layer, uint32_t gun = AutoGunId) {
        const Ref<Ship> ship =
            MakeShip({{SlotPointType::BaseWeapon, SlotKind::None, gun}}, "ship", at, [](SceneObject& node) {
                node.AddComponent<CircleCollider>()->SetRadius(2);
                node.AddComponent<CollideItem>();
                Square(node.Position(), 4, Color::White, &node);
                // The holders of the bonuses that hits grant, as a ship's template has them.
                const Ref<SceneObject> placeholder = SceneObject::Create("auras", Ref<SceneObject>(&node));
                const Ref<AuraHolder> auras = node.AddComponent<AuraHolder>();
                SetField(*auras, "Placeholder", placeholder);
                SetField(*node.AddComponent<EffectHolder>(), "AuraHolder", auras);
                node.AddComponent<BonusHolder>();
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

TEST_F(WarmBattleTest, HitsThatGrantABonusAskNothingOfTheHeapAndTheirBonusesReadAsEndedOnceGone) {
    constexpr uint32_t BlowGunId = 8;
    const Ptr<DamageEffectConfig> blow = ResourceSystem::Create<DamageEffectConfig>("Test/HitBlow", 7101);
    blow->Params.Type = EffectType::Instant;
    blow->Value = {DamageType::Base, 2};
    const Ptr<BonusConfig> onHit = ResourceSystem::Create<BonusConfig>("Test/HitBlowBonus", 7102);
    onHit->EffectConfigs = std::vector<EffectConfigLink>{blow};
    const Ref<Bullet> blowRound = MakeTemplate("blow round", [&](Bullet& b) {
        SetField(b, "PrespawnCount", 200);
        SetField(b, "MaxSpeed", 100.0f);
        SetField(b, "Lifetime", 1.0f);
        SetField(b, "OnHitBonuses", std::vector<BonusConfigLink>{onHit});
        Square({}, 1, Color::White, &b.Node());
    });
    BulletPool::Instance().Prespawn(blowRound);
    const Ref<SceneObject> node = MakeGun("blow gun");
    const Ref<Gun> gun = node->GetComponent<Gun>();
    gun->AutoFire = true;
    gun->FireRate = 20;
    gun->Damage = {DamageType::Base, 1};
    gun->DefaultBulletPrefab = blowRound;
    Assets->Templates[BlowGunId] = node;

    const Ref<Ship> player = Armed({50, 20}, 0, BodyLayer::LocalPlayer, BlowGunId);
    const Ref<Ship> enemy = Armed({50, 80}, 180, BodyLayer::NormalEnemy);
    // Handles are kept only while `keep` says so: a handle kept past a bonus's end holds on to what tells that the
    // bonus has ended, so the next bonus cannot take that memory.
    bool keep = false;
    int counted = 0;
    std::vector<Ref<IBonusData>> granted;
    granted.reserve(100);
    const Object listening;
    enemy->BonusHolder()->AddEvent.Add(&listening, [&](IBonusData& bonus) {
        ++counted;
        if (keep && granted.size() < granted.capacity())
            granted.push_back(bonus.Handle());
    });
    // The hits' bonuses go at the expiry after them, as the economy's ticks run it.
    const auto play = [&](int ticks) {
        for (int i = 0; i < ticks; ++i) {
            Steps(5);
            enemy->BonusHolder()->CheckExpired();
        }
    };
    play(8);
    ASSERT_GT(counted, 0) << "the shots reach the other ship";
    const float enemyBefore = enemy->HitPoints();
    const int countedBefore = counted;

    // Under the address sanitizer the block pool gives every block back to the heap, so each hit's bonus asks it.
    const size_t allocations = AllocationsOf([&] { play(10); });
    if (!UnderAddressSanitizer)
        EXPECT_EQ(allocations, 0u);
    EXPECT_FLOAT_EQ(enemyBefore - enemy->HitPoints(), 20 * 3) << "a second of fire at 20 shots, each of 1 and 2 more";
    EXPECT_EQ(counted - countedBefore, 20) << "one bonus a hit";
    EXPECT_TRUE(enemy->BonusHolder()->Bonuses().empty());

    keep = true;
    play(10);
    ASSERT_EQ(granted.size(), 20u);
    for (const Ref<IBonusData>& bonus : granted) {
        EXPECT_FALSE(bonus) << "a finished bonus reads as ended, even where a later one took its memory";
        EXPECT_EQ(std::count(granted.begin(), granted.end(), bonus), 1) << "and is never the same as a later one";
    }
}

} // namespace
} // namespace corvane

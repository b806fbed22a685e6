/*
 * Tests weapons that do something other than fire bullets: giving bonuses, dropping collectables
 * and spawning ships. Arm builds a weapon that is ready at once, Steps lets it fire, and the
 * outcome is read from the bonus holders, from the fixture's count of drops or from the weapon
 * itself.
 */
#include "effects/effects_fixture.h"
#include "game/battle/collectables/collectable_maker.h"
#include "game/battle/controller/gameplay_data.h"
#include "game/battle/effects/bonus_config.h"
#include "game/battle/ships/ship.h"
#include "game/battle/weapons/gun.h"
#include "game/battle/weapons/spawner.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

class WeaponKindsTest : public EffectsFixture {
protected:
    // The battle needs its data before PlayerShip() can store the ship in it.
    WeaponKindsTest() { Gameplay->SetData(Make<GameplayData>()); }

    // A weapon that starts its burst in the first step and fires it once.
    template <class T>
    Ref<T> Arm(const Ref<Body>& owner, const std::function<void(T&)>& setup) {
        const Ref<SceneObject> node = SceneObject::Create("kind");
        node->SetPosition({50, 50, 0});
        const Ref<T> weapon = node->AddComponent<T>();
        weapon->FireStartDelay = 0;
        weapon->FireLength = 0;
        weapon->MaxShootsAtOnce = 1;
        // Runs after the defaults above, so a test can override them, and before Init, so the
        // weapon is initialised with its final settings.
        setup(*weapon);
        weapon->Init(owner, BodyLayer::NormalEnemy);
        return weapon;
    }

    Ref<Ship> PlayerShip() {
        // Spawned inactive, so that the Ship is added and prepared before the body goes live on
        // the player's layer.
        const Holders player = SpawnHolders({.Inactive = true});
        const Ref<Ship> ship = player.Object.Node->AddComponent<Ship>();
        ship->OnPrepare();
        Activate(player.Object, BodyLayer::LocalPlayer);
        Gameplay->Data()->PlayerShip = ship;
        return ship;
    }
};

TEST_F(WeaponKindsTest, AnEffectorGivesItsBonusesToItsOwnerOrToTheLivingPlayer) {
    const Ptr<BonusConfig> bonus = Bonus({Record<ParamValuesEffectConfig>()});
    const std::vector<BonusConfigLink> bonuses{BonusConfigLink(bonus)};
    const Holders owner = SpawnHolders();
    const Ref<Ship> player = PlayerShip();

    Arm<Effector>(owner.Object.Body, [&](Effector& e) { e.Bonuses = bonuses; });
    Steps();
    // Without ApplyToPlayer the bonus stays with the owner, even though a living player is there
    // to receive it.
    EXPECT_EQ(owner.Bonuses->Bonuses().size(), 1u);
    EXPECT_TRUE(player->BonusHolder()->Bonuses().empty());

    Arm<Effector>(owner.Object.Body, [&](Effector& e) {
        e.Bonuses = bonuses;
        e.ApplyToPlayer = true;
    });
    Steps();
    EXPECT_EQ(owner.Bonuses->Bonuses().size(), 1u) << "the owner gets nothing more";
    EXPECT_EQ(player->BonusHolder()->Bonuses().size(), 1u);

    player->Body()->ChangeHitpoints(0); // Dead, and not yet taken away.
    ASSERT_TRUE(player->Body()->IsDead());
    // Counted after the death, so that whatever dying does to the bonuses does not disturb the
    // comparison.
    const size_t before = player->BonusHolder()->Bonuses().size();
    Arm<Effector>(owner.Object.Body, [&](Effector& e) {
        e.Bonuses = bonuses;
        e.ApplyToPlayer = true;
    });
    Steps();
    EXPECT_EQ(player->BonusHolder()->Bonuses().size(), before) << "a dead player's ship gets nothing";
}

TEST_F(WeaponKindsTest, ACollectableWeaponDropsOnlyOnScreenUnlessItMayShootOffIt) {
    const Ptr<CollectableMaker> maker = ResourceSystem::Create<CollectableMaker>("Drops/D1", 7001);
    // The second link is empty and must be passed over without a drop.
    const std::vector<CollectableMakerLink> drops{CollectableMakerLink(maker), CollectableMakerLink()};

    Arm<CollectableWeapon>(nullptr, [&](CollectableWeapon& w) { w.Collectables = drops; });
    Steps();
    EXPECT_EQ(StandIns->Drops, 1) << "one drop for the maker that exists";

    // Both weapons sit at y 500, off the screen. The one with OffscreenShooting set adds a drop
    // and the other adds none, so the total goes from 1 to 2.
    for (const bool offscreen : {false, true})
        Arm<CollectableWeapon>(nullptr, [&](CollectableWeapon& w) {
            w.Node().SetPosition({50, 500, 0});
            w.OffscreenShooting = offscreen;
            w.Collectables = drops;
        });
    Steps();
    EXPECT_EQ(StandIns->Drops, 2);
}

// A rate of 0 makes the interval endless and the due count inf / inf; a huge rate makes it larger than any int.
// Both were cast to int unclamped, which the sanitizer build stops at.
TEST_F(WeaponKindsTest, ASpawnerCountsItsDueShipsSafelyAtARateOfZeroAndAtAHugeOne) {
    for (const float rate : {0.0f, 1e12f}) {
        const Ref<Spawner> spawner = Arm<Spawner>(nullptr, [&](Spawner& s) {
            s.FireRate = rate;
            // Replaces the 0 set by Arm, so the burst is still running after the three steps and
            // the due ships are counted during it.
            s.FireLength = 1;
        });
        Steps(3);
        EXPECT_TRUE(spawner->IsFiring()) << "rate " << rate;
    }
}

} // namespace
} // namespace corvane

/*
 * Checks how a weapon object makes its weapon from a prefab, arms it in Init, and ends with its
 * lifetime or its owner's death. MakeObject sets the prefab and the test's options first, because
 * Init works from them. Reuse from a pool is played by switching the node off and on and calling
 * Init again. The last test arms a weapon without a weapon object, through an initializer on the
 * same node.
 */
#include "game/model/battle/weapons/weapon_object.h"

#include "battle_fixture.h"
#include "game/model/battle/weapons/weapon_base.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

// A weapon that fires nothing.
class IdleWeapon final : public WeaponBase {
protected:
    // The co_return alone makes this a coroutine that ends without waiting for anything.
    Routine DoPreloadEnumerator(bool) override { co_return; }
};

class WeaponObjectTest : public BattleFixture {
protected:
    WeaponObjectTest() {
        // Switched off before the weapon is added, so the template is never active in the
        // hierarchy. Templates already exists here, as member initializers run before the
        // constructor's body.
        Templates->SetActive(false);
        Template = SceneObject::Create("weapon", Templates)->AddComponent<IdleWeapon>();
    }

    Ref<WeaponObject> MakeObject(const std::function<void(WeaponObject&)>& setup = {}) {
        const Ref<WeaponObject> object = SceneObject::Create("weapon object")->AddComponent<WeaponObject>();
        object->WeaponPrefab = Template;
        if (setup)
            setup(*object);
        return object;
    }

    Ref<SceneObject> Templates = SceneObject::Create("templates");
    Ref<IdleWeapon> Template;
};

TEST_F(WeaponObjectTest, AWeaponObjectLastsItsLifetimeAndArmsItsWeaponForTheOwner) {
    const Made owner = Spawn({.Name = "owner", .Layer = BodyLayer::NormalEnemy});
    const Ref<WeaponObject> object = MakeObject([](WeaponObject& o) { o.LifeTime = 0.25f; });
    object->Init(WeaponData{.Level = 3}, owner.Body, BodyLayer::EnemyBullets);
    ASSERT_TRUE(object->Weapon());
    EXPECT_EQ(object->Weapon()->Owner, owner.Body);
    EXPECT_EQ(object->Weapon()->Layer, BodyLayer::EnemyBullets);
    EXPECT_EQ(object->Weapon()->Data.Level, 3);
    EXPECT_EQ(object->Weapon()->Node().Parent().Get(), &object->Node());

    Steps(12); // 0.24 s.
    ASSERT_TRUE(object);
    EXPECT_FALSE(object->IsMarkedForDestruction());
    // The thirteenth step brings the time to 0.26 s, past the 0.25 s. The object may by then be
    // destroyed or just marked, so the check tests the reference before using it.
    Steps();
    EXPECT_TRUE(!object || object->IsMarkedForDestruction()) << "gone in the step in which its lifetime ran out";

    // Without a lifetime it stays.
    const Ref<WeaponObject> lasting = MakeObject();
    lasting->Init(WeaponData::Default, nullptr, BodyLayer::EnemyBullets);
    Steps(100);
    EXPECT_FALSE(lasting->IsMarkedForDestruction());
}

TEST_F(WeaponObjectTest, TheStrongestLiveRequestForPowerShows) {
    const Ref<WeaponObject> object = MakeObject();
    object->Init(WeaponData::Default, nullptr, BodyLayer::LocalPlayerBullets);
    const Ptr<Object> first = Make<Object>(), second = Make<Object>();
    // Requests are kept by requester: 2 and 3 show as 3, not as their sum. A power of 0 withdraws
    // the second one, and the first one's 2 shows again.
    object->SetVisualPowerWeapons(first.Get(), 2);
    object->SetVisualPowerWeapons(second.Get(), 3);
    EXPECT_EQ(object->Weapon()->Visual.Power, 3);
    object->SetVisualPowerWeapons(second.Get(), 0);
    EXPECT_EQ(object->Weapon()->Visual.Power, 2);
    object->Init(WeaponData::Default, nullptr, BodyLayer::LocalPlayerBullets);
    EXPECT_EQ(object->Weapon()->Visual.Power, 0) << "a new use forgets the requests";
}

TEST_F(WeaponObjectTest, AReusedWeaponObjectNoLongerListensToItsOldOwner) {
    const Made old = Spawn({.Name = "old"});
    const Made next = Spawn({.Name = "next"});
    const Ref<WeaponObject> object = MakeObject([](WeaponObject& o) { o.DestroyAfterOwnerDeath = true; });
    object->Init(WeaponData::Default, old.Body, BodyLayer::EnemyBullets);
    // Held to show after the second Init that the same weapon was armed anew, not replaced.
    const Ref<WeaponBase> weapon = object->Weapon();

    // Back in its pool when the old owner dies, then out again for another owner.
    object->Node().SetActive(false);
    old.Body->Kill(DamageReason::Damage);
    Steps();
    ASSERT_TRUE(object);
    EXPECT_FALSE(object->IsMarkedForDestruction());
    object->Node().SetActive(true);
    object->Init(WeaponData::Default, next.Body, BodyLayer::EnemyBullets);
    EXPECT_EQ(object->Weapon(), weapon) << "the weapon made the first time is kept";
    Steps();
    EXPECT_TRUE(object->Node().IsActiveInHierarchy());

    next.Body->Kill(DamageReason::Damage);
    Steps();
    EXPECT_TRUE(!object || object->IsMarkedForDestruction()) << "its owner's death ends it";
}

TEST_F(WeaponObjectTest, AnInitializerArmsAWeaponPlacedInTheSceneWithoutOwner) {
    const Ref<SceneObject> node = SceneObject::Create("placed");
    // The layer is set while the node is off, so the initializer finds it when the activation
    // below wakes it.
    node->SetActive(false);
    const Ref<IdleWeapon> weapon = node->AddComponent<IdleWeapon>();
    SetField(*node->AddComponent<WeaponInitializer>(), "Layer", BodyLayer::EnemyBullets);
    node->SetActive(true);
    EXPECT_EQ(weapon->Layer, BodyLayer::EnemyBullets);
    // Arming alone does not start the weapon.
    EXPECT_EQ(weapon->State, WeaponState::None);
    EXPECT_EQ(weapon->Owner, nullptr);
}

} // namespace
} // namespace corvane

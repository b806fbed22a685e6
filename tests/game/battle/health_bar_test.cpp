/*
 * Checks when a health bar shows, how long it is and when it goes, for a single body and for a
 * boss made of several. The length is the bar object's x scale: the template's 2 times the share
 * of hit points left. The tests damage the bodies directly and call Steps before reading the bar,
 * which follows its bodies during the steps.
 */
#include "game/battle/visuals/health_bar.h"

#include "game/battle/weapons/gun.h"
#include "game/mechanics/mechanic_config.h"
#include "weapon_fixture.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

class HealthBarTest : public WeaponFixture {
protected:
    // With no offset from the config, the bar's height over its body is the node's own 2, so a
    // body at y 60 has its bar at 62.
    HealthBarTest() { Mechanics->HealthBarOffset = 0; }

    // A bar over the body whose template carries its own bar object, two units wide.
    template <class T = BodyHealthBar>
    Ref<T> MakeBar(const Ref<SceneObject>& parent, const std::type_identity_t<std::function<void(T&)>>& setup) {
        const Ref<SceneObject> node = SceneObject::Create("health", parent);
        // Inactive while it is put together, so the component does not go live before its fields
        // are set.
        node->SetActive(false);
        node->SetLocalPosition({0, 2, 0});
        const Ref<SceneObject> bar = SceneObject::Create("bar", node);
        bar->SetLocalScale({2, 0.2f, 1});
        const Ref<T> health = node->AddComponent<T>();
        SetField(*health, "BarObject", bar);
        setup(*health);
        node->SetActive(true);
        return health;
    }

    Ptr<MechanicConfig> Mechanics = ResourceSystem::CreateSingleton<MechanicConfig>();
};

TEST_F(HealthBarTest, TheBarAppearsAtTheFirstHitThatReachesTheHitPointsAndGoesAtDeath) {
    const Made enemy = Spawn({.At = {50, 60}, .Hitpoints = 50, .Shield = 20});
    const Ref<BodyHealthBar> bar =
        MakeBar(enemy.Node, [&](BodyHealthBar& b) { SetField(b, "Body", Ref<Body>(enemy.Body)); });
    EXPECT_FALSE(bar->Node().IsActive()) << "hidden until the first hit";

    // Two hits of 10 use up the shield of 20. The third leaves 40 of 50 hit points and a length of
    // 2 * 40 / 50 = 1.6; after the sixth, 10 are left and the length is 0.4.
    for (int hit = 1; hit <= 6; ++hit) {
        SCOPED_TRACE(hit);
        enemy.Body->ApplyDamage({DamageType::Base, 10}, Vector2::Zero, true, DamageReason::Damage, nullptr);
        Steps();
        EXPECT_EQ(bar->Node().IsActive(), hit >= 3) << "the shield takes the first two";
        if (hit >= 3)
            EXPECT_NEAR(bar->BarObject()->LocalScale().x, 2 * enemy.Body->Hitpoints() / 50, 1e-4f);
    }
    Steps();
    EXPECT_NEAR(bar->Node().Position().x, 50, 1e-3f) << "over its target";
    EXPECT_NEAR(bar->Node().Position().y, 62, 1e-3f);

    // At 1 % a sliver stays; at none the bar goes.
    enemy.Body->ApplyDamage({DamageType::Base, 9.5f}, Vector2::Zero, true, DamageReason::Damage, nullptr);
    Steps();
    // 0.5 of 50 hit points would give a length of 0.02, so the bar is held at MinScale instead.
    EXPECT_FLOAT_EQ(bar->BarObject()->LocalScale().x, HealthBar::MinScale);
    enemy.Body->ApplyDamage({DamageType::Base, 10}, Vector2::Zero, true, DamageReason::Damage, nullptr);
    Steps();
    // Accepts a bar that was destroyed as well as one that was switched off. The empty reference
    // is tested first, so Node() is not called on it.
    EXPECT_TRUE(!bar || !bar->Node().IsActive());
}

TEST_F(HealthBarTest, ABossBarSumsItsParts) {
    const Made a = Spawn({.Name = "a", .At = {20, 60}});
    const Made b = Spawn({.Name = "b", .At = {50, 60}});
    const Made c = Spawn({.Name = "c", .At = {80, 60}});
    const Ref<SceneObject> boss = SceneObject::Create("boss");
    const Ref<MultipleBodyHealthBar> bar = MakeBar<MultipleBodyHealthBar>(boss, [&](MultipleBodyHealthBar& m) {
        SetField(m, "Bodies", std::vector<Ref<Body>>{a.Body, b.Body, c.Body});
        SetField(m, "Target", boss);
    });
    // Takes b out while a and c stay whole. The parts weigh the same, so two thirds of the length
    // of 2 remain, about 1.33.
    b.Body->ApplyDamage({DamageType::Base, 100}, Vector2::Zero, true, DamageReason::Damage, nullptr);
    Steps();
    EXPECT_TRUE(bar->Node().IsActive());
    EXPECT_NEAR(bar->BarObject()->LocalScale().x, 2 * 2.0f / 3, 1e-4f);
}

} // namespace
} // namespace corvane

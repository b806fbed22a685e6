/*
 * Drives health bars with real damage and checks when they show, how wide their bar object is and
 * where they stand. MakeBar builds a bar on an inactive node, fills its fields and only then
 * activates it; the tests then deal damage, by hand or with a gun, and run Steps() so that the bar
 * can react before it is read. Expected widths are the full x scale of 2 times the share of hit
 * points left, down to a minimum.
 */
#include "game/model/battle/visuals/health_bar.h"

#include "game/model/battle/weapons/gun.h"
#include "game/model/mechanics/mechanic_config.h"
#include "weapon_fixture.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

class HealthBarTest : public WeaponFixture {
protected:
    // With no offset from the config, the bar's height over its target comes from the node's local
    // position alone: 60 + 2 = 62 in the first test.
    HealthBarTest() { Mechanics->HealthBarOffset = 0; }

    // A bar over the body whose template carries its own bar object, two units wide.
    template <class T = BodyHealthBar>
    Ref<T> MakeBar(const Ref<SceneObject>& parent, const std::type_identity_t<std::function<void(T&)>>& setup) {
        const Ref<SceneObject> node = SceneObject::Create("health", parent);
        // Inactive while it is put together, so that the component wakes with its bar object and
        // its target set. The type_identity_t on the setup parameter keeps T out of deduction, so
        // a plain lambda converts and T can default to BodyHealthBar.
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
    // MakeBar activated the node last, so an inactive node here means that the bar hid itself.
    EXPECT_FALSE(bar->Node().IsActive()) << "hidden until the first hit";

    for (int hit = 1; hit <= 6; ++hit) {
        SCOPED_TRACE(hit);
        enemy.Body->ApplyDamage({DamageType::Base, 10}, Vector2::Zero, true, DamageReason::Damage, nullptr);
        Steps();
        EXPECT_EQ(bar->Node().IsActive(), hit >= 3) << "the shield takes the first two";
        // Hits 3 to 6 take 10 of the 50 hit points each, so the scale goes 1.6, 1.2, 0.8, 0.4.
        if (hit >= 3)
            EXPECT_NEAR(bar->BarObject()->LocalScale().x, 2 * enemy.Body->Hitpoints() / 50, 1e-4f);
    }
    Steps();
    EXPECT_NEAR(bar->Node().Position().x, 50, 1e-3f) << "over its target";
    EXPECT_NEAR(bar->Node().Position().y, 62, 1e-3f);

    // At 1 % a sliver stays; at none the bar goes.
    enemy.Body->ApplyDamage({DamageType::Base, 9.5f}, Vector2::Zero, true, DamageReason::Damage, nullptr);
    // Of the last 10 hit points 0.5 are left, which would give 2 x 0.01 = 0.02; the bar is held at
    // MinScale instead.
    Steps();
    EXPECT_FLOAT_EQ(bar->BarObject()->LocalScale().x, HealthBar::MinScale);
    enemy.Body->ApplyDamage({DamageType::Base, 10}, Vector2::Zero, true, DamageReason::Damage, nullptr);
    Steps();
    // The bar may be gone together with its target, so the reference is tested before its node.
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
    // Takes all 100 hit points of b and leaves 200 of 300 in the sum: two thirds of the full width
    // of 2, about 1.333.
    b.Body->ApplyDamage({DamageType::Base, 100}, Vector2::Zero, true, DamageReason::Damage, nullptr);
    Steps();
    EXPECT_TRUE(bar->Node().IsActive());
    EXPECT_NEAR(bar->BarObject()->LocalScale().x, 2 * 2.0f / 3, 1e-4f);
}

TEST_F(HealthBarTest, AGunsThirdHitShowsTheBarAndItsSeventhKills) {
    // As in battle, the player's shots pass through each other.
    const int shots = static_cast<int>(BodyLayer::LocalPlayerBullets);
    Physics::Current().Layers.SetMeet(shots, shots, false);
    // Shots of 10 need two hits for the shield of 20 and five for the 50 hit points, hence seven
    // in all.
    const Made enemy =
        Spawn({.At = {50, 60}, .Hitpoints = 50, .Shield = 20, .Damage = {DamageType::Base, 1}}); // Rams for 1.
    const Ref<BodyHealthBar> bar =
        MakeBar(enemy.Node, [&](BodyHealthBar& b) { SetField(b, "Body", Ref<Body>(enemy.Body)); });
    const Ptr<Object> listener = Make<Object>();
    int hits = 0;
    enemy.Body->DamageEvent.Add({listener, [&](Body&, const BodyDamageInfo&) { ++hits; }});

    const Ref<SceneObject> node = SceneObject::Create("gun");
    node->SetPosition({50, 10, 0});
    node->SetActive(false);
    const Ref<Gun> gun = node->AddComponent<Gun>();
    gun->DefaultBulletPrefab = MakeTemplate("shot", [](Bullet& b) { Square({}, 1, Color::White, &b.Node()); });
    gun->FireStartDelay = 0;
    gun->FireLength = 0;
    gun->FireRate = 2;
    gun->Damage = {DamageType::Base, 10};
    node->SetActive(true);
    gun->Init(nullptr, BodyLayer::LocalPlayer);

    int shownAt = 0;
    // The step limit ends the loop should the shots miss; the body is tested first because a kill
    // may leave the reference empty.
    for (int step = 0; step < 300 && enemy.Body && !enemy.Body->IsDead(); ++step) {
        Steps();
        // Takes the hit count once, after the first step that leaves the bar active; 0 stands for
        // not shown yet.
        if (!shownAt && bar && bar->Node().IsActive())
            shownAt = hits;
    }
    EXPECT_EQ(shownAt, 3) << "the shield takes the first two";
    EXPECT_EQ(hits, 7);
    EXPECT_TRUE(!enemy.Body || enemy.Body->IsKilled());
}

} // namespace
} // namespace corvane

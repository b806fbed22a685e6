/*
 * Puts damage, damage-over-time, one-hit-death and set-hitpoints effects on spawned bodies and
 * checks the hitpoints left and the events raised. The first fixture builds effect records and
 * notes the damage events of a body while the tests add effects and let time pass. The second goes
 * the long way round: a bullet carries a bonus, the bonus carries an instant damage effect, and
 * the pooled enemy it kills is taken from the pool again. The listeners write into locals of the
 * tests, so those locals have to outlive whatever can still raise an event.
 */
#include "game/model/battle/effects/damage_effects.h"

#include "../weapon_fixture.h"
#include "effects_fixture.h"
#include "game/ground/foundation/pools/spawn_pool.h"
#include "game/model/battle/combat/body.h"
#include "game/model/battle/effects/damage_filter_effects.h"
#include "game/model/battle/weapons/bullet.h"

#include <gtest/gtest.h>

#include <array>

namespace corvane {
namespace {

class DamageEffectsTest : public EffectsFixture {
protected:
    // Takes both numbers, so that a case can set the two at once and show which one the effect
    // prefers.
    Ptr<DamageEffectConfig> Hit(DamageValue value, DamageValue percent) {
        const Ptr<DamageEffectConfig> config = Record<DamageEffectConfig>(EffectType::Instant);
        config->Value = value;
        config->Percent = percent;
        return config;
    }

    // Notes every damage event of a body.
    struct Taken {
        std::vector<float> Values;
        std::vector<DamageReason> Reasons;
    };
    // The body is also the key of its own listener and nothing here takes the listener off, so
    // taken, captured by reference, must live at least as long as the body can be hit.
    void Watch(const Ref<Body>& body, Taken& taken) {
        body->DamageEvent.Add(body, [&taken](Body&, const BodyDamageInfo& info) {
            taken.Values.push_back(info.Damage.Value);
            taken.Reasons.push_back(info.Reason);
        });
    }
};

TEST_F(DamageEffectsTest, AHitUsesItsValueOrElseItsShareOfTheMaximumAfterTheFilters) {
    struct Case {
        std::string Name;
        DamageValue Value;
        DamageValue Percent;
        bool FilterAll;
        float Left;
    };
    const DamageValue none{DamageType::Base, 0};
    // Outlives every body of the loop, which all keep their listeners.
    std::array<Taken, 4> taken;
    // Picks a separate record for each case. The array has four places for four cases and its
    // index is not checked, so a new case needs a larger array.
    size_t index = 0;
    for (const Case& c : {
             // With both numbers set, the value wins: 200 - 30 = 170, where the 50 percent would
             // have left 100. A value of -5 with no share deals nothing and does not heal either.
             Case{"the value alone", {DamageType::Base, 30}, {DamageType::Base, 50}, false, 170},
             Case{"half of 200", none, {DamageType::Special, 50}, false, 100},
             Case{"neither", {DamageType::Base, -5}, none, false, 200},
             Case{"filtered away", none, {DamageType::Base, 50}, true, 200},
         }) {
        const Holders object = SpawnHolders({.Hitpoints = 200});
        if (c.FilterAll) {
            const Ptr<DamageFilterEffectConfig> filter = Record<DamageFilterEffectConfig>();
            // A share of 1 for Base takes the whole 100 that half of the maximum would deal, so
            // the body stays at 200.
            filter->Filters = std::vector<std::optional<DamageFilterItem>>{DamageFilterItem{DamageType::Base, 1}};
            object.Effects->Add(filter, SlotKind::None, false);
        }
        Taken& seen = taken[index++];
        Watch(object.Object.Body, seen);
        object.Effects->Add(Hit(c.Value, c.Percent), SlotKind::None, true);
        EXPECT_FLOAT_EQ(object.Object.Body->Hitpoints(), c.Left) << c.Name;
        // Hitpoints below 200 mean exactly one event. The two cases that deal nothing must raise
        // none, not one with a damage of 0.
        EXPECT_EQ(seen.Values.size(), c.Left < 200 ? 1u : 0u) << c.Name << ": no event without damage";
        if (!seen.Reasons.empty())
            EXPECT_EQ(seen.Reasons[0], DamageReason::EffectDamage) << c.Name;
    }
}

// Traces 10 damage a second in periods of 0.5: two ticks of 5 in the first second, then 0.2 x 10 =
// 2 for the unfinished period at removal. That leaves 100 - 5 - 5 - 2 = 88.
TEST_F(DamageEffectsTest, DamageOverTimeDealsTheElapsedSecondsAndTheRestAtItsEnd) {
    const Holders object = SpawnHolders();
    Taken taken;
    Watch(object.Object.Body, taken);
    const Ptr<DamageOverTimeEffectConfig> config = Record<DamageOverTimeEffectConfig>();
    config->DamageSpeed = {DamageType::Base, 10};
    config->Period = 0.5f;
    const Ptr<IEffect> burn = object.Effects->Add(config, SlotKind::None, false);
    Run(1);
    // Asserted, not just expected, because the next lines index into the list and would read past
    // its end if a tick were lacking.
    ASSERT_EQ(taken.Values.size(), 2u);
    EXPECT_NEAR(taken.Values[0], 5, 0.01f);
    Run(0.2f);
    object.Effects->Remove(burn);
    ASSERT_EQ(taken.Values.size(), 3u);
    EXPECT_NEAR(taken.Values[2], 2, 0.01f) << "the rest at the end";
    EXPECT_NEAR(object.Object.Body->Hitpoints(), 88, 0.01f);

    // Filtered to nothing, a tick still comes, with 0.
    const Ptr<DamageFilterEffectConfig> filter = Record<DamageFilterEffectConfig>();
    filter->Filters = std::vector<std::optional<DamageFilterItem>>{DamageFilterItem{DamageType::Base, 1}};
    object.Effects->Add(filter, SlotKind::None, false);
    object.Effects->Add(config, SlotKind::None, false);
    // One period adds the fourth event. Unlike the filtered instant hit in the test above, a tick
    // that was filtered down to 0 is still reported.
    Run(0.5f);
    ASSERT_EQ(taken.Values.size(), 4u);
    EXPECT_EQ(taken.Values[3], 0);

    // Without a body there is nothing to burn, at a tick or at the end.
    const Ref<EffectHolder> effects = SceneObject::Create("holder only")->AddComponent<EffectHolder>();
    // The node has no body at all, so the ticks in the next second and the settling at removal
    // both have to cope without one.
    const Ptr<IEffect> idle = effects->Add(config, SlotKind::None, false);
    Run(1);
    effects->Remove(idle);
    EXPECT_TRUE(effects->Effects().empty());
}

// Adding the effect cuts the hitpoints to 500 x 0.1 = 50 at once. A hit of 1 then kills although
// 49 would be left, while a hit of 0 must not set it off.
TEST_F(DamageEffectsTest, UnderOneHitDeathTheNextRealHitKillsAndAnImmortalBodyIsArmedAgain) {
    const Holders object = SpawnHolders({.Hitpoints = 500});
    const Ptr<OneHitDeathEffectConfig> config = Record<OneHitDeathEffectConfig>();
    config->HitpointsMultiplier = 0.1f;
    const Ptr<IEffect> effect = object.Effects->Add(config, SlotKind::None, false);
    const Ref<Body> body = object.Object.Body;
    EXPECT_FLOAT_EQ(body->Hitpoints(), 50);
    body->ApplyDamage({DamageType::Base, 0}, Vector2::Zero, true, DamageReason::Damage, nullptr);
    EXPECT_FALSE(body->IsDead()) << "a hit of nothing";
    body->ApplyDamage({DamageType::Base, 1}, Vector2::Zero, true, DamageReason::Damage, nullptr);
    EXPECT_TRUE(body->IsDead());

    const Holders immortal = SpawnHolders({.Hitpoints = 500});
    immortal.Object.Body->SetImmortal(true);
    immortal.Effects->Add(config, SlotKind::None, false);
    // Two hits are needed: the first shows that the immortal body survives and gets its 50 back,
    // the second that the effect is still armed after that.
    for (int hit = 0; hit < 2; ++hit) {
        immortal.Object.Body->ApplyDamage({DamageType::Base, 1}, Vector2::Zero, true, DamageReason::Damage, nullptr);
        EXPECT_FALSE(immortal.Object.Body->IsDead());
        EXPECT_FLOAT_EQ(immortal.Object.Body->Hitpoints(), 50) << "its share is back after hit " << hit;
    }
    // The test adds no damage listener to this body, so the one found here belongs to the effect,
    // and removing the effect must take it off again.
    EXPECT_TRUE(immortal.Object.Body->DamageEvent.HasListeners());
    immortal.Effects->Remove(immortal.Effects->Effects().front());
    EXPECT_FALSE(immortal.Object.Body->DamageEvent.HasListeners());
}

TEST_F(DamageEffectsTest, SettingHitpointsClampsAndRaisesNoDamage) {
    // Outlive every body of the loop.
    std::array<Taken, 3> taken;
    int deaths = 0;
    // Goes before the count, so that the bodies' deaths at the battle's teardown tell nobody.
    const Object listener;
    size_t index = 0;
    // The maximum is 100, so 150 is cut to 100 and -3 is raised to 0, while 40 is taken as it is.
    for (const auto& [value, left] : {std::pair{150.0f, 100.0f}, {-3.0f, 0.0f}, {40.0f, 40.0f}}) {
        const Holders object = SpawnHolders();
        Taken& seen = taken[index++];
        Watch(object.Object.Body, seen);
        object.Object.Body->DeathEvent.Add(&listener, [&deaths](Body&, DamageReason, bool) { ++deaths; });
        const Ptr<SetHitpointsEffectConfig> config = Record<SetHitpointsEffectConfig>(EffectType::Instant);
        config->Value = value;
        object.Effects->Add(config, SlotKind::None, true);
        EXPECT_FLOAT_EQ(object.Object.Body->Hitpoints(), left) << value;
        // Gives a late event the time to show. Even the body set to 0 must not report a death,
        // since this effect only writes the hitpoints.
        Steps(2);
        EXPECT_TRUE(seen.Values.empty()) << value;
        EXPECT_EQ(deaths, 0) << value;
    }
}

// Enemies from a pool, hit by a bullet that carries a killing bonus.
class OnHitKillTest : public WeaponFixture {
protected:
    // Members are initialised before the constructor body runs, so Pools already exists here
    // although it is declared last.
    OnHitKillTest() { Pools->Settings.CheckVisibilityChecker = false; }

    Ref<SceneObject> EnemyTemplate() {
        const Ref<SceneObject> node = SceneObject::Create("enemy", Templates);
        node->AddComponent<KinematicBody>();
        node->AddComponent<CircleCollider>()->SetRadius(1);
        node->AddComponent<CollideItem>();
        // The maximum of 100 lies far above the bullet's damage of 1 and below the bonus's 1000,
        // and a reused enemy must have it back in full.
        SetField(*node->AddComponent<Body>(), "HitpointsMax", 100.0f);
        node->AddComponent<BodyOwner>();
        node->AddComponent<EffectHolder>();
        node->AddComponent<BonusHolder>();
        return node;
    }

    // Sets the layer after each spawn, so an enemy that comes back from the pool is prepared just
    // like a new one. The place is 10 units from where the test fires.
    Ref<Body> Take(const Ref<SceneObject>& prefab) {
        const Ref<SceneObject> enemy = Pools->Spawn(prefab, Vector3(50, 60, 0), Quaternion::Identity);
        const Ref<Body> body = enemy->GetComponent<Body>();
        body->SetBodyLayerDefault(BodyLayer::NormalEnemy, true);
        return body;
    }

    Ref<SpawnPool> Pools = SceneObject::Create("pool")->AddComponent<SpawnPool>();
};

TEST_F(OnHitKillTest, ABulletsOnHitBonusKillsAndTheNextEnemyOfThePoolHasNothing) {
    const Ptr<DamageEffectConfig> kill = ResourceSystem::Create<DamageEffectConfig>("Effects/Kill", 7001);
    kill->Params.Type = EffectType::Instant;
    kill->Value = {DamageType::Base, 1000};
    const Ptr<BonusConfig> bonus = ResourceSystem::Create<BonusConfig>("Bonuses/Kill", 7002);
    bonus->EffectConfigs = std::vector<EffectConfigLink>{kill};
    const Ref<SceneObject> prefab = EnemyTemplate();
    const Ref<Bullet> shot =
        MakeTemplate("killer", [&](Bullet& b) { SetField(b, "OnHitBonuses", std::vector<BonusConfigLink>{bonus}); });

    const Ref<Body> first = Take(prefab);
    int deaths = 0;
    const Object listener; // Goes before the count.
    first->DeathEvent.Add(&listener, [&deaths](Body&, DamageReason, bool) { ++deaths; });
    // The shot itself deals 1 of 100 hitpoints, so the death can only come from the 1000 of its
    // on-hit bonus.
    Fire(shot, {50, 50}, 90, nullptr, {DamageType::Base, 1});
    Steps(20);
    EXPECT_EQ(deaths, 1) << "killed once, by the bonus's damage";
    // The enemy must be parked by now, or the next take could not get the same object and the
    // checks below would say nothing about reuse.
    ASSERT_FALSE(first->Node().IsActive()) << "back in its pool";

    const Ref<Body> next = Take(prefab);
    ASSERT_EQ(next, first) << "the parked enemy is reused";
    // Effects or bonuses left over from the first life would have two steps to act on the new one
    // before the lists and hitpoints are checked.
    Steps(2);
    EXPECT_TRUE(next->Node().GetComponent<EffectHolder>()->Effects().empty());
    EXPECT_TRUE(next->Node().GetComponent<BonusHolder>()->Bonuses().empty());
    EXPECT_FALSE(next->IsDead());
    EXPECT_FLOAT_EQ(next->Hitpoints(), 100);
}

} // namespace
} // namespace corvane

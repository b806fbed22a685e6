/*
 * Exercises effects that act on whatever stands in an area around a ship. Each test adds aura
 * configs to the ship's effect holder, places coins or bodies around 50, 50 and steps the world so
 * that entries and exits reach the aura. Running time on lets the damage timer tick. An aura that
 * ends must stop hitting, drop its listeners and take back what it granted.
 */
#include "game/model/battle/effects/aura_effects.h"

#include "effects_fixture.h"
#include "engine/physics/colliders.h"
#include "game/model/battle/collectables/collectable.h"
#include "game/model/battle/combat/body.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

class AuraEffectsTest : public EffectsFixture {
protected:
    // A radius of 4 covers the bodies placed 2 away from the centre and leaves out those moved to
    // 90, 90. The tick time keeps the config's default, and the tests rely on it being one second.
    Ptr<DamageAuraEffectConfig> Burning(float damage) {
        const Ptr<DamageAuraEffectConfig> config = Record<DamageAuraEffectConfig>();
        config->Radius = 4;
        config->Damage = {DamageType::Base, damage};
        return config;
    }

    // The coin is built inactive and switched on last, so its position, radius and components are
    // in place when it starts.
    Ref<CollectableDynamic> Coin(Vector3 at) {
        const Ref<SceneObject> coin = SceneObject::Create("coin");
        coin->SetActive(false);
        coin->SetLocalPosition(at);
        coin->AddComponent<CircleCollider>()->SetRadius(0.5f);
        coin->AddComponent<CollideItem>();
        const Ref<CollectableDynamic> collectable = coin->AddComponent<CollectableDynamic>();
        coin->SetActive(true);
        return collectable;
    }

    // The clearing call is static, so collectables are not tied to the fixture and must be cleared
    // here to keep the tests apart.
    ~AuraEffectsTest() override { Collectable::ClearAll(); }
};

TEST_F(AuraEffectsTest, TheMagnetDrawsLootToItsAreaAndLootKeepsTheFirstMagnet) {
    const Holders ship = SpawnAuraShip();
    const Ptr<MagnetAuraEffectConfig> config = Record<MagnetAuraEffectConfig>();
    config->Radius = 3;
    config->RadiusMultiplier = 0.5f;
    ship.Effects->Add(config, SlotKind::None, false);
    const Ref<AuraCollider> magnet = ship.Object.Node->GetComponent<AuraHolder>()->GetAuraCollider(AuraType::Magnet);
    // The multiplier is added to 1: 3 times 1.5 is 4.5.
    EXPECT_FLOAT_EQ(magnet->Radius(), 4.5f);
    EXPECT_TRUE(magnet->Enabled());

    // This coin is 4 away from the centre, inside the widened area. The plain radius of 3 would
    // miss it, even with the coin's own 0.5 added.
    const Ref<CollectableDynamic> near = Coin({54, 50, 0});
    const Ref<CollectableDynamic> taken = Coin({50, 46, 0});
    const Ref<SceneObject> other = SceneObject::Create("other magnet");
    // The other magnet takes hold before the first step, so the area meets a coin that already has
    // a target.
    taken->StartMagnet(other);
    const Ref<CollectableDynamic> far = Coin({60, 50, 0});
    Steps(2);
    EXPECT_EQ(near->CurrentTarget.Get(), &magnet->Node());
    EXPECT_EQ(taken->CurrentTarget, other);
    EXPECT_EQ(far->CurrentTarget, nullptr);
}

TEST_F(AuraEffectsTest, ADamageAuraHitsOnEntryAndOnEveryTickOfItsOwnTimer) {
    const Holders ship = SpawnAuraShip();
    ship.Effects->Add(Burning(10), SlotKind::None, false);
    const Made staying = Spawn({.Name = "staying", .At = {52, 50}});
    // Of 15 hitpoints the entry takes 10, and the first tick kills. That removes a body while the
    // aura is going through those inside it.
    const Made weak = Spawn({.Name = "weak", .At = {50, 52}, .Hitpoints = 15});
    const Made friendly = Spawn({.Name = "friendly", .At = {48, 50}, .Layer = BodyLayer::LocalPlayerDrone});
    Steps(2);
    EXPECT_FLOAT_EQ(staying.Body->Hitpoints(), 90) << "on entry";
    EXPECT_FLOAT_EQ(weak.Body->Hitpoints(), 5);
    EXPECT_FLOAT_EQ(friendly.Body->Hitpoints(), 100) << "only enemies";
    Run(1);
    EXPECT_FALSE(weak.Body) << "killed by the first tick, and gone";
    EXPECT_FLOAT_EQ(staying.Body->Hitpoints(), 80) << "the walk goes on past a death";
    // This brings the time to 3.5 seconds, so two more ticks take 80 down to 60. The extra half
    // second keeps the check away from the edge of a tick.
    Run(2.5f);
    EXPECT_FLOAT_EQ(staying.Body->Hitpoints(), 60) << "at two and at three seconds";

    // Leaving must take the body off the aura's list; otherwise the next second would bring a
    // fourth tick and leave 50.
    staying.Node->SetLocalPosition({90, 90, 0});
    Steps(2);
    Run(1);
    EXPECT_FLOAT_EQ(staying.Body->Hitpoints(), 60) << "gone out of reach";
}

TEST_F(AuraEffectsTest, APausedDamageAuraStillHitsOnEntryButDoesNotTick) {
    const Holders ship = SpawnAuraShip();
    const Ptr<IEffect> aura = ship.Effects->Add(Burning(10), SlotKind::None, false);
    // Pausing stops the timer but not the contact with the area, so the entry still costs 10 and
    // the next 2.5 seconds cost nothing.
    ship.Effects->Pause({aura});
    const Made enemy = Spawn({.At = {52, 50}});
    Steps(2);
    EXPECT_FLOAT_EQ(enemy.Body->Hitpoints(), 90);
    Run(2.5f);
    EXPECT_FLOAT_EQ(enemy.Body->Hitpoints(), 90);
    // The enemy is still inside, so no exit has cleaned up: the removal itself has to take the
    // listener off its death event.
    ship.Effects->Remove(aura);
    EXPECT_FALSE(enemy.Body->DeathEvent.HasListeners());
}

TEST_F(AuraEffectsTest, AnAuraRemovedWhileAnEntryIsHandedOutMeetsNothingMore) {
    const Holders ship = SpawnAuraShip();
    ship.Effects->Add(Burning(10), SlotKind::None, false);
    const Ptr<IEffect> second = ship.Effects->Add(Burning(10), SlotKind::None, false);
    const Made enemy = Spawn({.At = {52, 50}});
    int hits = 0;
    const Object listener; // Goes before what its handler uses.
    // The first aura's hit ends the second before the entry reaches it.
    enemy.Body->DamageEvent.Add(&listener, [&](Body&, const BodyDamageInfo&) {
        if (++hits == 1)
            ship.Effects->Remove(second);
    });
    // Left to run, both auras would hit on entry and leave 80. One hit and 90 show that a
    // processor removed during the walk is not called any more.
    Steps(2);
    EXPECT_EQ(hits, 1);
    EXPECT_FLOAT_EQ(enemy.Body->Hitpoints(), 90) << "no hit from an aura that has ended";
    Run(1);
    EXPECT_FLOAT_EQ(enemy.Body->Hitpoints(), 80) << "the first aura ticks alone";
}

TEST_F(AuraEffectsTest, ABonusAuraGrantsWhileInsideAndTakesEverythingBackOnTheWayOut) {
    const Holders ship = SpawnAuraShip();
    const Ptr<ParamValuesEffectConfig> effect = Record<ParamValuesEffectConfig>(EffectType::Persistent);
    effect->Mult.DamageMultiplier = 0.2f;
    const Ptr<BonusAuraEffectConfig> config = Record<BonusAuraEffectConfig>();
    config->Radius = 4;
    config->Bonuses = std::vector<BonusConfigLink>{Bonus({effect})};
    const Ptr<IEffect> aura = ship.Effects->Add(config, SlotKind::None, false);
    Plan plan{.Name = "drone", .At = {52, 50}, .Layer = BodyLayer::LocalPlayerDrone};
    // The holder has to be on the drone before the aura meets it, since the grant goes there.
    plan.Before = [](SceneObject& node, Body&) { node.AddComponent<BonusHolder>(); };
    const Made drone = Spawn(plan);
    // The enemy has a bonus holder too, so its empty list shows that its side kept it out and not
    // the lack of a holder.
    const Made enemy = SpawnHolders({.Name = "enemy", .At = {50, 52}}).Object;
    Steps(2);
    const Ref<BonusHolder> granted = drone.Node->GetComponent<BonusHolder>();
    EXPECT_EQ(granted->Bonuses().size(), 1u);
    EXPECT_TRUE(enemy.Node->GetComponent<BonusHolder>()->Bonuses().empty()) << "players only";

    drone.Node->SetLocalPosition({90, 90, 0});
    Steps(2);
    EXPECT_TRUE(granted->Bonuses().empty());
    drone.Node->SetLocalPosition({52, 50, 0});
    Steps(2);
    EXPECT_EQ(granted->Bonuses().size(), 1u) << "granted again on the way back in";
    // The drone is inside again, so here the grant ends through the removal of the aura and not
    // through an exit.
    ship.Effects->Remove(aura);
    EXPECT_TRUE(granted->Bonuses().empty());
}

TEST_F(AuraEffectsTest, ABonusAuraThatAGrantOfItsOwnEndsTakesThatGrantBack) {
    const Holders ship = SpawnAuraShip();
    const Ptr<BonusAuraEffectConfig> config = Record<BonusAuraEffectConfig>();
    config->Radius = 4;
    config->Effects = std::vector<EffectConfigLink>{Record<ProbeEffectConfig>()};
    const Ptr<IEffect> aura = ship.Effects->Add(config, SlotKind::None, false);
    // The granted effect ends the aura as it starts, before the aura has its handle back.
    ProbeEffect::NextAtStart = [&](ProbeEffect&) { ship.Effects->Remove(aura); };
    const Holders drone = SpawnHolders({.Name = "drone", .At = {52, 50}, .Layer = BodyLayer::LocalPlayerDrone});
    Steps(2);
    // The hook is used up when the granted effect starts. Without this check, the empty lists
    // below could also mean that nothing had been granted at all.
    ASSERT_FALSE(ProbeEffect::NextAtStart) << "granted";
    EXPECT_EQ(std::ranges::count(ship.Effects->Effects(), aura), 0);
    EXPECT_TRUE(drone.Bonuses->Bonuses().empty()) << "no grant outlives its aura";
    EXPECT_TRUE(drone.Effects->Effects().empty());
}

} // namespace
} // namespace corvane

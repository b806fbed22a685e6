/*
 * Checks effects that turn passing time or reported damage into hitpoints gained or lost, and one
 * that kills the enemy ships. The fixture places the local ship and the partner's 4 apart and
 * enters both in Data, so an effect on one ship can find the other. Damage is reported by raising
 * the manager's events by hand, without any ship being shot. The sums rest on bodies that start
 * with 100 hitpoints.
 */
#include "game/model/battle/effects/regeneration_effects.h"

#include "../ships/ship_fixture.h"
#include "game/model/battle/combat/body.h"
#include "game/model/battle/effects/damage_effects.h"
#include "game/model/battle/effects/effect_holder.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

// The local ship and the partner's, each with an effect holder, in a running battle.
class RegenerationEffectsTest : public ShipFixture {
protected:
    RegenerationEffectsTest() {
        // The member initialisers have already built both ships by now, before the manager gets
        // its data.
        Gameplay->SetData(Data);
        Data->PlayerShip = Player;
        Data->RemotePlayerShip = Partner;
    }
    // This body runs before the members are destroyed, so the ships are torn down when the manager
    // no longer has any data.
    ~RegenerationEffectsTest() override { Gameplay->SetData(nullptr); }

    Ref<Ship> Crewed(const std::string& name, Vector2 at, BodyLayer layer) {
        // The callback adds the effect holder while the ship is being made, so it is in place
        // before Live puts the ship into its layer.
        const Ref<Ship> ship = MakeShip({}, name, at, [](SceneObject& node) { node.AddComponent<EffectHolder>(); });
        Live(ship, layer);
        return ship;
    }

    static Ref<EffectHolder> Effects(const Ref<Ship>& ship) { return ship->Node().GetComponent<EffectHolder>(); }

    void Wound(const Ref<Ship>& ship, float damage) {
        ship->Body()->ApplyDamage({DamageType::Base, damage}, Vector2::Zero, true, DamageReason::Damage, nullptr);
    }

    Ptr<GameplayData> Data = Make<GameplayData>(1);
    // Crewed may be called in an initialiser because it uses only what the base fixture has
    // already built.
    Ref<Ship> Player = Crewed("player", {50, 50}, BodyLayer::LocalPlayer);
    Ref<Ship> Partner = Crewed("partner", {54, 50}, BodyLayer::RemotePlayer);
};

TEST_F(RegenerationEffectsTest, RegenerationMendsOnlyTheLocalShipAndThePartnersDependsOnTheDistance) {
    const Ptr<HitpointsRegenerationConfig> config =
        ResourceSystem::Create<HitpointsRegenerationConfig>("E/Regen", 8001);
    config->Params.Type = EffectType::Persistent;
    config->Radius = 5;
    config->HitpointsPerSecondInside = 10;
    config->HitpointsPerSecondOutside = 2;
    // Leaves 40 of 100. The three seconds below give 10 + 10 + 2 = 22, so the ship stays well
    // under its maximum and no gain is cut short.
    Wound(Player, 60);
    Wound(Partner, 60);
    const Ptr<IEffect> own = Effects(Player)->Add(config, SlotKind::None, false);
    const float start = Player->Body()->Hitpoints();
    // Fifty steps make one second, so the gain can be compared directly with the rate per second.
    Steps(50);
    EXPECT_NEAR(Player->Body()->Hitpoints() - start, 10, 0.01f) << "a second at the inside rate";
    // Must go before the partner's effect is measured, or its own 10 a second would be added to
    // each reading below.
    Effects(Player)->Remove(own);

    Effects(Partner)->Add(config, SlotKind::None, false);
    float before = Player->Body()->Hitpoints();
    Steps(50);
    EXPECT_NEAR(Player->Body()->Hitpoints() - before, 10, 0.01f) << "4 apart is inside 5";
    // The local ship stands at 50 and the partner moves from 54 to 56 in the same row, so the
    // distance grows from 4 to 6 and crosses the radius of 5.
    Partner->Node().SetLocalPosition({56, 50, 0});
    before = Player->Body()->Hitpoints();
    Steps(50);
    EXPECT_NEAR(Player->Body()->Hitpoints() - before, 2, 0.01f) << "6 apart is outside";
    EXPECT_FLOAT_EQ(Partner->Body()->Hitpoints(), 40) << "the partner's own ship mends on its side";
}

TEST_F(RegenerationEffectsTest, LifeStealHealsFromLocalDamageOfItsTypeWhileBelowItsShare) {
    const Ptr<LifeStealEffectConfig> config = ResourceSystem::Create<LifeStealEffectConfig>("E/Steal", 8002);
    config->Params.Type = EffectType::Persistent;
    // The heal is the damage times Multiplier, 200 * 0.1 = 20, and the limit is a share of the
    // full hitpoints, 100 * 0.5 = 50.
    config->Multiplier = 0.1f;
    config->MaxStealHitpointsFactor = 0.5f;
    // The ship's own config tells that it is a player's.
    const Ptr<ShipConfig> own = ResourceSystem::Create<ShipConfig>("Ships/Player", 8003);
    own->ControlType = ShipType::Player;
    // Written straight into the ship's field, and before the effect is added, so that the effect
    // finds a player's ship from its start.
    SetField(*Player, "Config", ShipConfigLink(own));
    const Ptr<IEffect> steal = Effects(Player)->Add(config, SlotKind::None, false);
    const Ref<Body> body = Player->Body();
    // Leaves 30, so the first hit's 20 brings the ship exactly to the limit of 50.
    Wound(Player, 70);
    struct Case {
        std::string Name;
        DamageValue Damage;
        bool Local;
        float Healed;
    };
    for (const Case& c : {Case{"a local base hit of 200", {DamageType::Base, 200}, true, 20},
                          Case{"from the partner's side", {DamageType::Base, 200}, false, 0},
                          Case{"of another type", {DamageType::Special, 200}, true, 0}}) {
        const float before = body->Hitpoints();
        Gameplay->EnemyDamageEvent(c.Damage, c.Local);
        EXPECT_FLOAT_EQ(body->Hitpoints() - before, c.Healed) << c.Name;
    }
    EXPECT_FLOAT_EQ(body->Hitpoints(), 50);
    Gameplay->EnemyDamageEvent({DamageType::Base, 200}, true);
    EXPECT_FLOAT_EQ(body->Hitpoints(), 50) << "at half, no more";
    Effects(Player)->Remove(steal);
    // The effect listens to the manager's event, so its end must also take the listener away.
    EXPECT_FALSE(Gameplay->EnemyDamageEvent.HasListeners());
}

TEST_F(RegenerationEffectsTest, AReflectingShipTakesAShareOfTheLocalDamageOfTheOtherSide) {
    const Ptr<DamageReflectionEffectConfig> config =
        ResourceSystem::Create<DamageReflectionEffectConfig>("E/Mirror", 8004);
    config->Params.Type = EffectType::Persistent;
    // A quarter of the reported damage comes back: a hit of 40 costs the enemy 10, from 100 down
    // to 90.
    config->Multiplier = 0.25f;
    // An enemy ship: it answers the player's ship's damage.
    const Ref<Ship> enemy = Crewed("enemy", {80, 80}, BodyLayer::NormalEnemy);
    const Ptr<IEffect> mirror = Effects(enemy)->Add(config, SlotKind::None, false);
    Gameplay->EnemyDamageEvent({DamageType::Base, 40}, true);
    EXPECT_FLOAT_EQ(enemy->Body()->Hitpoints(), 100) << "damage of its own side";
    Gameplay->PlayerShipDamageEvent({DamageType::Base, 40}, false);
    EXPECT_FLOAT_EQ(enemy->Body()->Hitpoints(), 100) << "not decided here";
    // The flag is now true, which makes the hit count. Its type is Special, so the reflection is
    // not held to Base damage as the life steal above is.
    Gameplay->PlayerShipDamageEvent({DamageType::Special, 40}, true);
    EXPECT_FLOAT_EQ(enemy->Body()->Hitpoints(), 90);
    Effects(enemy)->Remove(mirror);
    EXPECT_FALSE(Gameplay->PlayerShipDamageEvent.HasListeners());
}

TEST_F(RegenerationEffectsTest, KillAllSparesThePlayersAlliesTheDeadAndTheInactive) {
    const Ptr<ShipConfig> own = ResourceSystem::Create<ShipConfig>("Ships/Player", 8003);
    own->ControlType = ShipType::Player;
    // Both player ships get a config that names them a player's; the four ships made below are
    // left without it.
    SetField(*Player, "Config", ShipConfigLink(own));
    SetField(*Partner, "Config", ShipConfigLink(own));
    const Ref<Ship> first = Crewed("first", {20, 80}, BodyLayer::NormalEnemy);
    const Ref<Ship> second = Crewed("second", {40, 80}, BodyLayer::NormalEnemy);
    const Ref<Ship> ally = Crewed("ally", {60, 80}, BodyLayer::NormalEnemy);
    // The ally shares the layer of the enemies, so this flag is what sets it apart from the two
    // that die.
    ally->Ally = true;
    const Ref<Ship> resting = Crewed("resting", {80, 80}, BodyLayer::NormalEnemy);
    resting->Node().SetActive(false);
    int deaths = 0;
    const Object listener; // Goes before the count, so that the teardown's deaths tell nobody.
    // All six ships are listened to, so a wrongly killed ally, resting ship or player would push
    // the count above 2.
    for (const Ref<Ship>& ship : {first, second, ally, resting, Player, Partner})
        ship->Body()->DeathEvent.Add(&listener, [&deaths](Body&, DamageReason reason, bool) {
            EXPECT_EQ(reason, DamageReason::Destroy);
            ++deaths;
        });
    const Ptr<KillAllEffectConfig> config = ResourceSystem::Create<KillAllEffectConfig>("E/Bomb", 8005);
    config->Params.Type = EffectType::Instant;
    Effects(Player)->Add(config, SlotKind::None, true);
    EXPECT_EQ(deaths, 2) << "the two enemies";
    EXPECT_FALSE(Player->Body()->IsDead());
    EXPECT_FALSE(ally->Body()->IsDead());
    EXPECT_TRUE(first->Body()->IsDead() && second->Body()->IsDead());
}

} // namespace
} // namespace corvane

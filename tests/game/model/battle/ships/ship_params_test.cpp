/*
 * Checks how a ship's stats reach the things that use them: its weapons, its body's hit points and
 * shield, its drones, its bonuses and its power rating. The tests set base values through the
 * fixture, start a life with Live or SetData, and then read what the ship and its weapons report.
 * Weapon data comes in two stages, a plain one at spawn and a full one after UpdateParamValues, so
 * the weapon checks depend on which call came last. The last three tests leave the shared ship
 * aside and build presets of their own, to follow amulets, rank abilities and drone power.
 */
#include "game/model/battle/controller/gameplay_minor_systems.h"
#include "game/model/battle/effects/bonus_config.h"
#include "game/model/battle/effects/bonus_holder.h"
#include "game/model/battle/effects/effect_holder.h"
#include "game/model/battle/effects/param_values_effect.h"
#include "game/model/battle/ships/ship.h"
#include "game/model/battle/ships/ship_mate_controller.h"
#include "game/model/battle/ships/ship_preset.h"
#include "game/model/economy/amulets/amulet_data.h"
#include "game/model/economy/items/item_data.h"
#include "game/model/economy/items/mates/mate_config.h"
#include "game/model/economy/items/mates/mate_data.h"
#include "game/model/mechanics/abilities/ability_config.h"
#include "game/model/modes/complexity_modifier_config.h"
#include "ship_fixture.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

class ShipParamsTest : public ShipFixture {
protected:
    // The order of the slots is a contract: the three members below take them by index, and the
    // drone test links to index 3. Ship must also stay declared before them, as members are
    // initialised in order of declaration. Since the member has the name of its type, the tests
    // have to write corvane::Ship when they mean the class.
    Ref<Ship> Ship = MakeShip({{SlotPointType::BaseWeapon},
                               {SlotPointType::MegaBoost},
                               {SlotPointType::MateAbility},
                               {SlotPointType::Drone, SlotKind::Right, 0}});
    Ref<SlotPoint> Base = Ship->SlotPoints()[0];
    Ref<SlotPoint> Boost = Ship->SlotPoints()[1];
    Ref<SlotPoint> Ability = Ship->SlotPoints()[2];
};

TEST_F(ShipParamsTest, WithoutPresetOrEffectsTheValuesAreTheBaseValues) {
    ParamValues base = Plain();
    // A multiplier of 2 that must leave no trace: the hit points stay at 100 instead of 200, and
    // the field itself reads 0 in the result.
    base.HiddenHitpointsMultiplier = 2;
    base.Shield = 30;
    SetBase(base);
    Live(Ship);
    const SecureParamValues values = Ship->Values();
    EXPECT_EQ(values.Hitpoints, 100);
    EXPECT_EQ(values.Shield, 30);
    EXPECT_EQ(values.HiddenHitpointsMultiplier, 0); // the normalisation always clears it
    EXPECT_EQ(Ship->HitPointsMax(), 100);
    EXPECT_EQ(Ship->Body()->ShieldMax(), 30);
}

TEST_F(ShipParamsTest, EachSlotTypeGetsItsOwnWeaponData) {
    ParamValues base = Plain();
    // The factors are chosen so that a product tells which ones took part: 2 x 3 = 6 is normal
    // times hidden damage, 4 x 3 = 12 is special times hidden damage, and a bare 4 means that the
    // hidden factor stayed out.
    base.DamageMultiplier = 2;
    base.HiddenDamageMultiplier = 3;
    base.BulletSpeedMultiplier = 1.5f;
    base.SpecialDamageMultiplier = 4;
    base.SpecialFireRateMultiplier = 5;
    SetBase(base);
    Live(Ship);
    // Weapons start with the simpler spawn data: only the base weapon is scaled, and not by its fire rate.
    EXPECT_FLOAT_EQ(Base->Weapon()->Data.DamageMultipier, 6);
    // At spawn the special multiplier arrives without the hidden factor, as 4 and not 12; the
    // refresh further down brings that in.
    EXPECT_FLOAT_EQ(Base->Weapon()->Data.SpecialDamageMultiplier, 4);
    EXPECT_FLOAT_EQ(Boost->Weapon()->Data.DamageMultipier, 1);
    EXPECT_FLOAT_EQ(Boost->Weapon()->Data.BulletSpeedMultipier, 1);

    // The ability slot's weapon is spawned by hand before the refresh, so that the refresh fills
    // its data along with the other two.
    Ship->SpawnWeaponForSlot(SlotPointType::MateAbility);
    Ship->UpdateParamValues();
    // After the refresh the three slots agree on damage, bullet speed and special damage. Only the
    // ability slot takes the special fire rate of 5, as its interval multiplier; for the other two
    // that stays 1.
    const struct {
        Ref<SlotPoint> slot;
        float damage, fireRate, bulletSpeed, specialInterval, specialDamage;
    } cases[] = {
        {Base, 6, 1, 1.5f, 1, 12},
        {Boost, 6, 1, 1.5f, 1, 12},
        {Ability, 6, 1, 1.5f, 5, 12},
    };
    for (const auto& c : cases) {
        const WeaponData& data = c.slot->Weapon()->Data;
        // The slot type in the trace tells which row failed, since the checks read the same for
        // each slot.
        SCOPED_TRACE(static_cast<int>(c.slot->Type));
        EXPECT_FLOAT_EQ(data.DamageMultipier, c.damage);
        EXPECT_FLOAT_EQ(data.FireRateMultipier, c.fireRate);
        EXPECT_FLOAT_EQ(data.BulletSpeedMultipier, c.bulletSpeed);
        EXPECT_FLOAT_EQ(data.SpecialFireIntervalMultiplier, c.specialInterval);
        EXPECT_FLOAT_EQ(data.SpecialDamageMultiplier, c.specialDamage);
        EXPECT_EQ(data.Level, 1);
    }
}

TEST_F(ShipParamsTest, HalfTheHitPointsLostDealsRageDamageHalfASecondLater) {
    ParamValues base = Plain();
    base.RageMultiplier = 0.2f;
    SetBase(base);
    Live(Ship);
    Ship->UpdateParamValues();
    EXPECT_FLOAT_EQ(Base->Weapon()->Data.DamageMultipier, 1); // no rage at full hit points

    // A hit of 50 on 100 hit points leaves exactly half. The weapon must not change at once, so
    // its damage is read on both sides of the delay.
    Ship->Body()->ApplyDamage({DamageType::Base, 50}, {}, true, DamageReason::Damage, nullptr);
    ASSERT_EQ(Ship->HitPoints(), 50);
    Steps(20); // 0.4 s
    EXPECT_FLOAT_EQ(Base->Weapon()->Data.DamageMultipier, 1);
    // 20 and 10 steps of 0.02 s make 0.6 s, which is past the delay of 0.5 s even when it starts
    // with the first step after the hit.
    Steps(10); // the refresh falls due 0.5 s after the step that saw the hit
    EXPECT_FLOAT_EQ(Base->Weapon()->Data.DamageMultipier, 1.3f);
    // Only the base weapon rages.
    EXPECT_FLOAT_EQ(Boost->Weapon()->Data.DamageMultipier, 1);
}

TEST_F(ShipParamsTest, NormalisationIsFlooredAndEveryLifeStartsWithoutIt) {
    Live(Ship);
    // A negative factor is raised to 0 and not ignored, so it does replace the old factor of 1. At
    // 0 the hit points, the hidden damage and the special fire rate vanish, while the plain
    // DamageMultiplier keeps its 1 because normalisation does not touch it.
    Ship->SetNormalization(-2);
    EXPECT_EQ(Ship->Normalization(), 0);
    SecureParamValues values = Ship->Values();
    EXPECT_EQ(values.Hitpoints, 0);
    EXPECT_EQ(values.HiddenDamageMultiplier, 0);
    EXPECT_EQ(values.SpecialFireRateMultiplier, 0);
    EXPECT_EQ(values.DamageMultiplier, 1);

    // Going from 0 to 0.5 gives 50 of 100 hit points, so the factor is applied to the base values
    // afresh and not to the last result, which was 0.
    Ship->SetNormalization(0.5f);
    EXPECT_EQ(Ship->HitPointsMax(), 50);

    // A reused ship does not keep another life's factor.
    Live(Ship);
    EXPECT_EQ(Ship->Normalization(), 1);
    // The local copy does not follow the ship, so the values have to be fetched again after the
    // new life began.
    values = Ship->Values();
    EXPECT_EQ(values.Hitpoints, 100);
    EXPECT_EQ(values.HiddenDamageMultiplier, 1);
    EXPECT_EQ(Ship->HitPointsMax(), 100);
}

TEST_F(ShipParamsTest, DeathTakesTheWeaponsAndTheDronesWithTheRightReason) {
    // Only leaving the gameplay reaches the drone under its own name; a ship lost to damage or
    // destroyed passes on OwnerDeath instead. The rows share one ship, so each row starts a new
    // life after the kill in the row before.
    for (const auto& [reason, expected] : {std::pair{DamageReason::ExitGameplay, DamageReason::ExitGameplay},
                                           std::pair{DamageReason::Damage, DamageReason::OwnerDeath},
                                           std::pair{DamageReason::Destroy, DamageReason::OwnerDeath}}) {
        Live(Ship);
        const Ref<corvane::Ship> drone = MakeShip({{SlotPointType::BaseWeapon}}, "drone");
        Live(drone);
        // Slot 3 is the drone mount. The link ties the drone's end to the ship's, and the death
        // must clear it again, or the slot would still hold the dead drone in the next row.
        Ship->Mates->LinkMate(drone, Ship->SlotPoints()[3]);
        // An optional separates a drone that did not die at all from one that died with the wrong
        // reason.
        std::optional<DamageReason> died;
        Object listener;
        drone->Body()->DeathEvent.Add(&listener, [&](corvane::Body&, DamageReason r, bool) { died = r; });
        Ship->Body()->Kill(reason);
        EXPECT_FALSE(Base->Weapon());
        ASSERT_TRUE(died.has_value());
        EXPECT_EQ(*died, expected);
        EXPECT_TRUE(Ship->SlotPoints()[3]->Mates().empty());
    }
}

TEST_F(ShipParamsTest, AnAmuletAddsItsSpawnBonusesOnlyToAFirstSpawnAndItsRespawnBonusesOtherwise) {
    const Ptr<BonusConfig> spawn = ResourceSystem::Create<BonusConfig>("spawn bonus", 910);
    // Its stats are among the preset's ability stats, last.
    const Ptr<ParamValuesEffectConfig> stats = ResourceSystem::Create<ParamValuesEffectConfig>("spawn stats", 912);
    stats->Add.Shield = 25;
    stats->Mult.DamageMultiplier = 0.2f;
    // The empty second link must be skipped: it adds no entry of its own, as the last of the
    // ability stats is still the one with the shield of 25.
    spawn->EffectConfigs = std::vector{EffectConfigLink(stats), EffectConfigLink()};
    const Ptr<BonusConfig> respawn = ResourceSystem::Create<BonusConfig>("respawn bonus", 911);
    const Ptr<ComplexityModifierBaseConfig> modifier = Make<ComplexityModifierBaseConfig>();
    modifier->AdditionalSpawnBonuses = std::vector{BonusConfigLink(spawn)};
    modifier->AdditionalReSpawnBonuses = std::vector{BonusConfigLink(respawn)};
    const Ptr<AmuletData> amulet = Make<AmuletData>(1, nullptr);
    // The null entry checks that a gap in the amulet's list of modifiers is passed over.
    amulet->Modifiers = {modifier, nullptr};
    for (const auto& [type, expected] :
         {std::pair{SpawnType::Normal, spawn}, {SpawnType::LifeRelay, respawn}, {SpawnType::PaidResurrect, respawn}}) {
        // A fresh ship per row keeps the bonus of one row out of the next. The holders have to be
        // on the node, as the checks look the bonus up in the ship's BonusHolder.
        const Ref<corvane::Ship> ship = MakeShip({}, "player", {50, 50}, [](SceneObject& node) {
            node.AddComponent<EffectHolder>();
            node.AddComponent<BonusHolder>();
        });
        const Ptr<ShipData> data = Make<ShipData>(Config, false);
        const Ptr<ShipPreset> preset =
            Make<ShipPreset>(data, Make<SlotList>(), std::vector<Ptr<TechnologyData>>(), amulet);
        // These stats belong to the preset and are there before the spawn type is known, so they
        // are the same in each row. The ASSERT guards the calls to back, which must not be made on
        // an empty list.
        ASSERT_FALSE(preset->AllAbilityStats().empty());
        EXPECT_EQ(preset->AllAbilityStats().back().Add.Shield, 25);
        EXPECT_FLOAT_EQ(preset->AllAbilityStats().back().Mul.DamageMultiplier, 0.2f);
        ship->SetData(data, Spawned(BodyLayer::LocalPlayer), preset, nullptr);
        ship->UseAmulet(type);
        // The opposite bonus is checked as well, so an amulet that handed out both would fail.
        const Ptr<BonusConfig> other = expected == spawn ? respawn : spawn;
        EXPECT_TRUE(ship->BonusHolder()->FindBonus(*expected)) << static_cast<int>(type);
        EXPECT_FALSE(ship->BonusHolder()->FindBonus(*other)) << static_cast<int>(type);
    }
}

TEST_F(ShipParamsTest, TheRankAbilitiesAreAddedUnlessTheShipsOwnItemWasApplied) {
    // The slot abilities' bonuses of an applied item come with the battle's slots.
    const Ptr<BonusConfig> bonus = ResourceSystem::Create<BonusConfig>("hull bonus", 931);
    const Ptr<AbilityConfig> ability = ResourceSystem::Create<AbilityConfig>("hull ability", 930);
    // The bonus is reached in steps, from the first rank's info over the ability to its bonus
    // config, and the holder is searched for the end of that chain.
    ability->BonusConfig = BonusConfigLink(bonus);
    (*Config->ItemRankInfo)[0]->Abilities = std::vector{AbilityConfigLink(ability)};
    const Ptr<ItemConfig> hull = Make<ShipConfig>();
    hull->SlotType = ItemSlotType::Ship;
    const Ptr<ItemConfig> gear = Make<BoosterConfig>();
    gear->SlotType = ItemSlotType::Booster;
    // A null item leaves slot 0 empty. Only an item of the type Ship holds the rank abilities
    // back; the booster goes into the same slot, so it is the item's type and not the filled slot
    // that decides.
    for (const auto& [item, added] : {std::pair{Ptr<ItemConfig>(), true}, {gear, true}, {hull, false}}) {
        const Ref<corvane::Ship> ship = MakeShip({}, "player", {50, 50}, [](SceneObject& node) {
            node.AddComponent<EffectHolder>();
            node.AddComponent<BonusHolder>();
        });
        const Ptr<ShipManagerConfig> fleet = Make<ShipManagerConfig>();
        fleet->Slots = {SlotConfig{.Id = 0, .Type = ItemSlotType::Ship}};
        const Ptr<SlotList> slots = Make<SlotList>(*fleet);
        if (item)
            slots->Slot(0)->Item = Make<ItemData>(ItemId{1}, item, 1);
        const Ptr<ShipData> data = Make<ShipData>(Config, false);
        ship->SetData(data, Spawned(BodyLayer::LocalPlayer),
                      Make<ShipPreset>(data, slots, std::vector<Ptr<TechnologyData>>(), nullptr), nullptr);
        ship->UseItems();
        EXPECT_EQ(static_cast<bool>(ship->BonusHolder()->FindBonus(*bonus)), added) << (item ? "an item" : "none");
    }
}

TEST_F(ShipParamsTest, TheShipPowerCountsTheDamageOfEachDronesShip) {
    ParamValues base = Plain();
    base.Hitpoints = 4660;
    base.DamageMultiplier = 2;
    SetBase(base);
    const Ptr<ShipConfig> droneShip = ResourceSystem::Create<ShipConfig>("drone ship", 940);
    droneShip->StatGroup = StatGroup::ShipPlayer;
    // The drone's ship shares the rank table of Config, so both ships read their stats from the
    // same ranks.
    droneShip->ItemRankInfo = Config->ItemRankInfo;
    const Ptr<MateConfig> drone = Make<MateConfig>();
    drone->SlotType = ItemSlotType::Mate;
    drone->ShipConfig = ShipConfigLink(droneShip);
    const Ptr<ShipData> data = Make<ShipData>(Config, false);
    data->SetLevel(3);
    const Ptr<ShipPreset> preset =
        Make<ShipPreset>(data, Make<SlotList>(), std::vector<Ptr<TechnologyData>>(), nullptr);
    // The power without drones is taken first and from the same preset, so that the subtraction
    // leaves only what the drones add and the test need not know the rest of the formula.
    const float alone = GameplayShipPowerSystem::PresetPower(*preset);
    preset->Mates = {Make<MateData>(Make<ItemData>(ItemId(1), drone, 1)),
                     Make<MateData>(Make<ItemData>(ItemId(2), drone, 1))};
    // Two drones whose ships deal 2 each: 4 x 33 more, at full weight for 4660 hit points.
    EXPECT_FLOAT_EQ(GameplayShipPowerSystem::PresetPower(*preset) - alone, 4 * 33);
}

} // namespace
} // namespace corvane

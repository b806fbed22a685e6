/*
 * Exercises the effects that act on a ship's mounts, both while they run and after they end. Each
 * test builds a live ship with a chosen row of mounts, fills in a config record, adds it through
 * the ship's effect holder and then reads the mounts or the ship. Removal is part of every test,
 * because pauses, placed guns, bonus parameters, shown mounts, power requests and trigger blocks
 * must not outlast the effect that made them. Mount indexes follow the order of the list given to
 * Crewed.
 */
#include "game/model/battle/effects/guns/gun_effects.h"

#include "game/model/battle/ships/ship.h"
#include "game/model/battle/ships/slot_point.h"
#include "game/model/battle/weapons/weapon_base.h"
#include "kinds_fixture.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

class GunEffectsTest : public KindsFixture {
protected:
    static constexpr uint32_t ExtraId = 91;

    // Mounts and configs are matched through this one link, so a test has to put it on both sides
    // before it adds the effect.
    ClientTagConfigLinkSafe Extra{ConfigId<ClientTagConfig>(ExtraId)};

    // Replaces the whole tag list of each named mount, so Extra is its only tag afterwards. Call
    // it before adding the effect that looks for the tag.
    void Tag(const Ref<Ship>& ship, std::initializer_list<size_t> mounts) {
        for (const size_t index : mounts)
            ship->SlotPoints()[index]->Tags = {Extra};
    }

    static Ref<SlotPoint> Mount(const Ref<Ship>& ship, size_t index) { return ship->SlotPoints()[index]; }
};

TEST_F(GunEffectsTest, PausesNestPerMountTypeAndLeaveOtherTypesFiring) {
    const Ref<Ship> ship = Crewed({{SlotPointType::BaseWeapon}, {SlotPointType::MegaBoost}});
    const Ptr<PauseGunEffectConfig> config = Record<PauseGunEffectConfig>();
    config->SlotTypes = std::vector<SlotPointType>{SlotPointType::MegaBoost};
    // One listed type gives one set bit, and for MegaBoost that is bit 1, hence 2. The base weapon
    // on mount 0 falls outside this mask.
    EXPECT_EQ(config->Mask(), 2u);
    const Ptr<IEffect> first = Effects(ship)->Add(config, SlotKind::None, false);
    const Ptr<IEffect> second = Effects(ship)->Add(config, SlotKind::None, false);
    ASSERT_NE(first, second) << "a persistent kind without stacking makes a second effect";
    EXPECT_TRUE(Mount(ship, 1)->WeaponPaused());
    EXPECT_FALSE(Mount(ship, 0)->WeaponPaused()) << "the base weapon fires on";
    // Pauses are counted, not switched: two effects hold the mount twice, so the first removal
    // takes the count from 2 to 1 and only the second lets the mount fire.
    Effects(ship)->Remove(first);
    EXPECT_TRUE(Mount(ship, 1)->WeaponPaused()) << "one pause is still held";
    Effects(ship)->Remove(second);
    EXPECT_FALSE(Mount(ship, 1)->WeaponPaused());
}

TEST_F(GunEffectsTest, ExtraGunsFillTheFirstEmptyTaggedMountsOfTheKindAndPauseOnlyThose) {
    // Mounts 0 and 1 are empty left ones, mount 2 is an empty right one and mount 3 is a left one
    // that already has a gun. Since all four get the tag, only kind and emptiness can rule a mount
    // out.
    const Ref<Ship> ship = Crewed({{SlotPointType::BaseWeapon, SlotKind::Left, 0},
                                   {SlotPointType::BaseWeapon, SlotKind::Left, 0},
                                   {SlotPointType::BaseWeapon, SlotKind::Right, 0},
                                   {SlotPointType::BaseWeapon, SlotKind::Left, GunId}});
    Tag(ship, {0, 1, 2, 3});
    const Ptr<SetupGunEffectConfig> config = Record<SetupGunEffectConfig>();
    const GunInSlot gun{SlotPointType::BaseWeapon, Extra, SceneObjectLink(AssetId<SceneObject>(StrongGunId)), true};
    // Three guns and a gap. The gap places nothing and uses up no mount, so the first two guns
    // take mounts 0 and 1, and the last one finds no empty left mount.
    config->Guns = std::vector<std::optional<GunInSlot>>{gun, std::nullopt, gun, gun};
    const Ptr<IEffect> effect = Effects(ship)->Add(config, SlotKind::Left, false);
    // The cast to a reference throws if the holder made another kind of effect, which fails the
    // test here. The list holds only the mounts that the effect filled.
    const auto& placed = dynamic_cast<SetupGunEffect&>(*effect).SlotPoints();
    ASSERT_EQ(placed.size(), 2u) << "the third entry finds every left mount armed and places nothing";
    EXPECT_TRUE(Mount(ship, 0)->Weapon() && Mount(ship, 1)->Weapon());
    EXPECT_FALSE(Mount(ship, 2)->Weapon()) << "a right mount is not of the effect's kind";
    // Kept from before the removal, so that the later check compares the very same gun and not
    // merely that some gun is there.
    const Ref<WeaponBase> own = Mount(ship, 3)->Weapon();

    Effects(ship)->Pause({effect});
    EXPECT_TRUE(Mount(ship, 0)->WeaponPaused());
    EXPECT_TRUE(Mount(ship, 1)->WeaponPaused());
    // Ended while paused: its own pause goes with it, so that the next gun put there fires.
    Effects(ship)->Remove(effect);
    for (const size_t index : {0u, 1u}) {
        EXPECT_EQ(Mount(ship, index)->PauseCounter(SlotPointType::BaseWeapon), 0) << index;
        EXPECT_FALSE(Mount(ship, index)->Weapon()) << index;
    }
    EXPECT_EQ(Mount(ship, 3)->Weapon(), own) << "a mount that it did not fill keeps its gun";
    // The earlier checks read the counter on a bare mount. Arming the mount again shows that a
    // later gun does not inherit the pause.
    Mount(ship, 0)->SpawnWeapon(SceneObjectLink(AssetId<SceneObject>(GunId)), ship->Body(), WeaponData::Default);
    ASSERT_TRUE(Mount(ship, 0)->Weapon());
    EXPECT_FALSE(Mount(ship, 0)->WeaponPaused());
}

TEST_F(GunEffectsTest, WeaponParametersComeOffTheMountsTheyWentOnto) {
    const Ref<Ship> ship = Crewed({{SlotPointType::BaseWeapon, SlotKind::Center}, {SlotPointType::BaseWeapon}});
    const Ptr<WeaponParamsEffectConfig> config = Record<WeaponParamsEffectConfig>();
    // The config names Center while the effect is added as Left, so the two would pick different
    // mounts. Only mount 0 is Center, and it is the one that must get the bonus.
    config->SlotKind = SlotKind::Center;
    config->BonusWeaponParams = {0.5f, 0.25f, 0, 0};
    const Ptr<IEffect> effect = Effects(ship)->Add(config, SlotKind::Left, false);
    EXPECT_FLOAT_EQ(Mount(ship, 0)->BonusParams().DamageMultiplier, 0.5f) << "the config's kind, not the effect's";
    EXPECT_FLOAT_EQ(Mount(ship, 1)->BonusParams().DamageMultiplier, 0);
    // Changing the kind while the effect runs means that a second search for Center mounts would
    // miss this one. The bonus comes off only if the effect remembers the mounts it changed.
    Mount(ship, 0)->Kind = SlotKind::Left;
    Effects(ship)->Remove(effect);
    EXPECT_FLOAT_EQ(Mount(ship, 0)->BonusParams().DamageMultiplier, 0);
    EXPECT_FLOAT_EQ(Mount(ship, 0)->BonusParams().FireRateMultiplier, 0);
}

TEST_F(GunEffectsTest, TaggedMountsTakeTheValueAndTheOppositeAtTheEnd) {
    const Ref<Ship> ship =
        Crewed({{SlotPointType::BaseWeapon, SlotKind::Left}, {SlotPointType::BaseWeapon, SlotKind::Right}});
    Tag(ship, {0, 1});
    // Hidden first, so that becoming active can only come from the effect. The config sets no
    // value of its own, and the default one shows the mount.
    Mount(ship, 0)->Node().SetActive(false);
    const Ptr<EnableSlotEffectConfig> config = Record<EnableSlotEffectConfig>();
    config->Tag = Extra;
    // Both mounts carry the tag, so this flag is what narrows the effect to the left one.
    config->MatchKind = true;
    const Ptr<IEffect> effect = Effects(ship)->Add(config, SlotKind::Left, false);
    EXPECT_TRUE(Mount(ship, 0)->Node().IsActiveInHierarchy());
    Mount(ship, 1)->Node().SetActive(false);
    Effects(ship)->Remove(effect);
    EXPECT_FALSE(Mount(ship, 0)->Node().IsActiveInHierarchy()) << "hidden at the end: the opposite of the value";
    EXPECT_FALSE(Mount(ship, 1)->Node().IsActiveInHierarchy()) << "the right mount is left alone";
}

TEST_F(GunEffectsTest, TheStrongestPowerRequestShowsUntilItsEffectEnds) {
    const Ref<Ship> ship = Crewed();
    const auto power = [&](int level) {
        const Ptr<VisualPowerWeaponsEffectConfig> config = Record<VisualPowerWeaponsEffectConfig>();
        config->PowerLevel = level;
        return Effects(ship)->Add(config, SlotKind::None, false);
    };
    const Ptr<IEffect> two = power(2);
    // The requests are not added up: 2 and 3 show as 3, not 5. When the 3 ends, the strongest one
    // left is 2, and with none left the ship shows 0.
    const Ptr<IEffect> three = power(3);
    EXPECT_EQ(ship->VisualPower(), 3);
    Effects(ship)->Remove(three);
    EXPECT_EQ(ship->VisualPower(), 2);
    Effects(ship)->Remove(two);
    EXPECT_EQ(ship->VisualPower(), 0);
}

TEST_F(GunEffectsTest, ATriggerBlockRunsDownOnlyWhileItsMountsAreNotPaused) {
    const Ref<Ship> ship = Crewed({{SlotPointType::MegaBoost}});
    const Ptr<TriggerBlockGunEffectConfig> config = Record<TriggerBlockGunEffectConfig>(EffectType::TimeLimited, 10);
    config->SlotTypes = std::vector<SlotPointType>{SlotPointType::MegaBoost};
    // This flag only shields the effect from the holder's own Pause. A pause on the mounts it
    // blocks still stops its clock, as the second half of the test shows.
    config->CantBePaused = true;
    const Ptr<IEffect> block = Effects(ship)->Add(config, SlotKind::None, false);
    EXPECT_TRUE(Mount(ship, 0)->WeaponTriggerBlocked());
    Effects(ship)->Pause({block});
    Run(1);
    auto* limited = block->AsLimited();
    EXPECT_NEAR(limited->Progress(), 0.1f, 0.01f) << "it cannot be paused";
    ship->PauseWeapons(true, SlotPointMask::MegaBoost, false);
    EXPECT_TRUE(limited->Paused());
    // Another second passes with the mount paused. A running limit of 10 would have reached 0.2 by
    // now, but it stays at 0.1.
    Run(1);
    EXPECT_NEAR(limited->Progress(), 0.1f, 0.01f) << "the blocked mount's pause holds its limit";
    ship->PauseWeapons(false, SlotPointMask::MegaBoost, false);
    Effects(ship)->Remove(block);
    EXPECT_FALSE(Mount(ship, 0)->WeaponTriggerBlocked());
}

} // namespace
} // namespace corvane

/*
 * Covers effects that work on other bonuses: stretching their time limit, granting one set at the
 * start and another at the end, removing them and restarting their clocks. The effects reach those
 * bonuses through the bonus holder beside the effect holder, and must do nothing where there is
 * none. Time is run by hand, and CheckExpired is then called to clear out what has run its course.
 */
#include "game/model/battle/effects/bonus_control_effects.h"

#include "effects_fixture.h"
#include "game/ground/content/configs/tag_config.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

class BonusControlEffectsTest : public EffectsFixture {
protected:
    // Shots deal a fifth more for four seconds; a power-up.
    Ptr<BonusConfig> DamageUp() {
        // Each call makes a new config, so two bonuses from here have the same values but can
        // still be told apart by config.
        const Ptr<ParamValuesEffectConfig> effect = Record<ParamValuesEffectConfig>(EffectType::TimeLimited, 4);
        effect->Mult.DamageMultiplier = 0.2f;
        const Ptr<BonusConfig> bonus = Bonus({effect});
        bonus->Tag = PowerUps;
        return bonus;
    }

    Ptr<BonusLimitEffectConfig> Longer(float amount) {
        const Ptr<BonusLimitEffectConfig> config = Record<BonusLimitEffectConfig>();
        // The empty link beside the real tag checks that a blank entry in the list does no harm.
        config->BonusTags = std::vector<TagConfigLink>{PowerUps, TagConfigLink{}};
        config->LimitMultiplier = amount;
        return config;
    }

    // The bonus must have a time effect, as those from DamageUp do.
    static float Limit(const Ref<IBonusData>& bonus) { return bonus->TimeEffect()->Limit(); }

    Ptr<TagConfig> PowerUps = ResourceSystem::Create<TagConfig>("Tags/PowerUps", 4999);
};

TEST_F(BonusControlEffectsTest, ALimitEffectStretchesTheTaggedBonusesMadeWhileItRuns) {
    const Holders ship = SpawnHolders({.Layer = BodyLayer::LocalPlayer});
    const Ref<IBonusData> before = ship.Bonuses->Add(DamageUp(), SlotKind::None);
    const Ptr<IEffect> first = ship.Effects->Add(Longer(0.5f), SlotKind::None, false);
    const Ref<IBonusData> collected = ship.Bonuses->Add(DamageUp(), SlotKind::None);
    // The limit is worked out when the bonus is made: 4 times 1.5 is 6.
    EXPECT_FLOAT_EQ(Limit(collected), 6);
    EXPECT_FLOAT_EQ(Limit(before), 4) << "a bonus made before keeps its limit";
    // Both bonuses are running and their shares add up, 0.2 and 0.2. The returned multiplier is
    // only the part above 1, hence the 1 in front.
    EXPECT_FLOAT_EQ(1 + ship.Effects->MultiplyShipValues().DamageMultiplier, 1.4f);

    const Ptr<IEffect> second = ship.Effects->Add(Longer(0.5f), SlotKind::None, false);
    // Two limit effects add their shares before multiplying: 4 times 2 is 8, where multiplying one
    // after the other would give 9.
    EXPECT_FLOAT_EQ(Limit(ship.Bonuses->Add(DamageUp(), SlotKind::None)), 8);
    ship.Effects->Remove(first);
    EXPECT_FLOAT_EQ(Limit(ship.Bonuses->Add(DamageUp(), SlotKind::None)), 6);
    ship.Effects->Remove(second);
    EXPECT_FLOAT_EQ(Limit(ship.Bonuses->Add(DamageUp(), SlotKind::None)), 4);
    EXPECT_FLOAT_EQ(Limit(collected), 6) << "what was made meanwhile keeps its limit";

    // The stretched bonus runs its six seconds: its mask is half empty at three.
    Run(3);
    EXPECT_NEAR(collected->TimeEffect()->Progress(), 0.5f, 0.01f);
    // After 4.1 seconds the unstretched bonus is over, while the stretched one has 1.9 left. The
    // references turn false once their bonus is gone.
    Run(1.1f);
    ship.Bonuses->CheckExpired();
    EXPECT_TRUE(collected);
    EXPECT_FALSE(before);
    Run(2);
    ship.Bonuses->CheckExpired();
    EXPECT_FALSE(collected);
}

TEST_F(BonusControlEffectsTest, AControlEffectGrantsItsEndSetWhenItsTimeRunsOut) {
    const Holders ship = SpawnHolders({.Layer = BodyLayer::LocalPlayer});
    const Ptr<BonusConfig> in = DamageUp();
    const Ptr<BonusConfig> out = DamageUp();
    const Ptr<ProbeEffectConfig> loose = Record<ProbeEffectConfig>();
    const Ptr<BonusControlEffectConfig> config = Record<BonusControlEffectConfig>(EffectType::TimeLimited, 1);
    config->InBonuses = std::vector<BonusConfigLink>{in};
    config->OutBonuses = std::vector<BonusConfigLink>{out};
    config->OutEffects = std::vector<EffectConfigLink>{loose};
    // The control effect lasts one second and comes inside a bonus of its own, so the end of that
    // bonus ends the effect and triggers the second set.
    ship.Bonuses->Add(Bonus({config}), SlotKind::None);
    EXPECT_TRUE(ship.Bonuses->FindBonus(*in));
    EXPECT_FALSE(ship.Bonuses->FindBonus(*out));
    // This passes the limit of 1 but not the 4 seconds of the bonus granted at the start, which
    // therefore remains.
    Run(1.1f);
    ship.Bonuses->CheckExpired();
    EXPECT_TRUE(ship.Bonuses->FindBonus(*in)) << "the start grant runs its own course";
    EXPECT_TRUE(ship.Bonuses->FindBonus(*out));
    // The bonus that carried the control effect has expired and is not among the three.
    EXPECT_EQ(ship.Bonuses->Bonuses().size(), 3u) << "the start bonus, the end bonus and the loose effect's";
}

TEST_F(BonusControlEffectsTest, RemoveAndResetActOnTheirConfigsAndGroupsOnly) {
    const Holders ship = SpawnHolders({.Layer = BodyLayer::LocalPlayer});
    const Ptr<BonusGroupConfig> weapons = Group(BonusGroupType::Pause);
    // One bonus is reached through its group, one through its config, and the third through
    // neither.
    const Ptr<BonusConfig> grouped = DamageUp();
    grouped->GroupConfig = weapons;
    const Ptr<BonusConfig> plain = DamageUp();
    const Ptr<BonusConfig> other = DamageUp();
    ship.Bonuses->Add(grouped, SlotKind::None);
    const Ref<IBonusData> reset = ship.Bonuses->Add(plain, SlotKind::None);
    const Ref<IBonusData> kept = ship.Bonuses->Add(other, SlotKind::None);
    Run(3);

    // Neither link is set here. Two of the bonuses have no group either, and the empty group link
    // must not be taken as a match for them.
    ship.Effects->Add(Record<RemoveBonusesEffectConfig>(EffectType::Instant), SlotKind::None, true);
    EXPECT_EQ(ship.Bonuses->Bonuses().size(), 3u) << "two empty links remove nothing";

    const Ptr<ResetBonusesEffectConfig> again = Record<ResetBonusesEffectConfig>(EffectType::Instant);
    again->Bonuses = std::vector<BonusConfigLink>{plain};
    ship.Effects->Add(again, SlotKind::None, true);
    // The reset bonus starts again from 0, while the other stays at 3 of its 4 seconds, or 0.75.
    EXPECT_NEAR(reset->TimeEffect()->Progress(), 0, 1e-4f);
    EXPECT_NEAR(kept->TimeEffect()->Progress(), 0.75f, 0.01f);

    // The two links work separately: the group removes the grouped bonus and the config removes
    // the plain one, though neither bonus fits both.
    const Ptr<RemoveBonusesEffectConfig> remove = Record<RemoveBonusesEffectConfig>(EffectType::Instant);
    remove->BonusGroupConfig = weapons;
    remove->BonusConfig = plain;
    ship.Effects->Add(remove, SlotKind::None, true);
    ASSERT_EQ(ship.Bonuses->Bonuses().size(), 1u);
    EXPECT_EQ(ship.Bonuses->Bonuses().front(), kept);
}

TEST_F(BonusControlEffectsTest, WithoutABonusHolderNothingIsGrantedOrChanged) {
    // This body gets an effect holder but no bonus holder. Adding and removing both have to cope
    // with that, and the effects themselves still come and go as usual.
    const Made bare = Spawn({});
    const Ref<EffectHolder> effects = bare.Node->AddComponent<EffectHolder>();
    const Ptr<BonusControlEffectConfig> control = Record<BonusControlEffectConfig>();
    control->InBonuses = std::vector<BonusConfigLink>{DamageUp()};
    const Ptr<IEffect> granted = effects->Add(control, SlotKind::None, false);
    const Ptr<IEffect> limit = effects->Add(Longer(0.5f), SlotKind::None, false);
    effects->Remove(granted);
    effects->Remove(limit);
    EXPECT_TRUE(effects->Effects().empty());
}

} // namespace
} // namespace corvane

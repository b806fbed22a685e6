/*
 * Checks effect and bonus records from their text form to the objects made of them. The first two
 * tests compile sample content, with extra records where needed: one loads the result through the
 * global resource system and makes an effect from many of the records, the other expects the
 * compiler to refuse a circle of grants. The last two need no content: they pin the byte layout of
 * a stored effect and the choice of bonuses by level.
 */
#include "base/stream/fast_buffer_reader.h"
#include "base/stream/fast_buffer_writer.h"
#include "effects_fixture.h"
#include "game/ground/content/configs/tag_config.h"
#include "game/model/battle/effects/aura_effects.h"
#include "game/model/battle/effects/bonus_control_effects.h"
#include "game/model/battle/effects/damage_effects.h"
#include "game/model/battle/effects/damage_filter_effects.h"
#include "game/model/battle/effects/heal_effects.h"
#include "game/model/battle/effects/regeneration_effects.h"
#include "game/model/battle/effects/reward_effects.h"
#include "game/model/battle/effects/score_effects.h"
#include "game/model/battle/effects/speed_effects.h"
#include "support/test_content.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace corvane {
namespace {

// Reads the whole file into a string. A file that cannot be opened gives an empty string and no
// error here, so a wrong path shows up only in what the compiler or the later loads report.
std::string Sample(std::string_view name) {
    std::ifstream file(SourceRoot() / "assets" / name);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

// The sample's bonuses and their tags, with more records besides.
std::vector<std::string> Compile(TestContent& content, std::string more = {}) {
    content.Write("settings.json", Sample("settings.json"));
    content.Write("configs/tags.yaml", Sample("configs/tags.yaml"));
    // The extra text is appended to the sample's own records, so its lines must carry the same
    // indentation to belong to the same mapping.
    content.Write("configs/bonuses.yaml", Sample("configs/bonuses.yaml") + more);
    return content.Compile().Errors;
}

TEST(EffectRecords, TheSampleBonusesLoadWithTheirEffects) {
    TestContent content;
    // An assert, because the loads below make sense only on content that compiled without errors.
    ASSERT_EQ(Compile(content), std::vector<std::string>());
    const Ptr<ConfigManager> configs =
        Make<ConfigManager>(Make<AssetResolver>(), Make<JsonConfigBaseReader>(content.Package()));
    // The links in the records resolve through this global store, so it has to be set before the
    // first load.
    ResourceSystem::SetConfigs(configs);
    // Kept for the whole test: its tag and its group are compared further down with what other
    // effects link to.
    const Ptr<BonusConfig> damageUp = ResourceSystem::Load<BonusConfig>(ConfigUtils::IdOf("bonuses/DamageUp"));
    ASSERT_TRUE(damageUp);
    EXPECT_EQ(damageUp->VisualType, BonusVisualType::Normal);
    EXPECT_TRUE(damageUp->GlobalPauseTarget);
    EXPECT_EQ(damageUp->GroupConfig.Load()->Type, BonusGroupType::Pause);
    EXPECT_TRUE(damageUp->Tag.Load());
    // The list is optional, so its presence is tested before its size, and its size before front()
    // is used.
    ASSERT_TRUE(damageUp->EffectConfigs && damageUp->EffectConfigs->size() == 1);
    // The link yields the base type; the conversion gives an empty pointer when the record is of
    // another kind, which the assert below catches.
    const auto effect = damageUp->EffectConfigs->front().Load().As<ParamValuesEffectConfig>();
    ASSERT_TRUE(effect);
    EXPECT_FLOAT_EQ(effect->Mult.DamageMultiplier, 0.2f);
    EXPECT_EQ(effect->Type(), EffectType::TimeLimited);
    EXPECT_FLOAT_EQ(effect->Limit(), 4);
    EXPECT_EQ(ResourceSystem::Load<BonusConfig>(ConfigUtils::IdOf("bonuses/Overcharge"))->GroupPriority, 2);

    // One of each kind, made into the effect of its kind.
    const auto made = [](std::string_view name) {
        // An unknown name is reported with that name and gives a null effect. The dynamic_cast of
        // null is null again, so the caller's check fails too and nothing is dereferenced. The
        // check in here is an EXPECT because a gtest ASSERT cannot be used in a function that
        // returns a value.
        const Ptr<EffectConfig> config =
            ResourceSystem::Load<EffectConfig>(ConfigUtils::IdOf(Args("bonuses/{0}", name)));
        EXPECT_TRUE(config) << name;
        return config ? config->MakeEffect() : nullptr;
    };
    // The temporary pointer lives until the end of the full expression, long enough for a check of
    // the kind alone.
    EXPECT_TRUE(dynamic_cast<DamageMultiplierEffect*>(made("ShieldUpEffect").Get()));
    EXPECT_TRUE(dynamic_cast<HealEffect*>(made("RepairEffect").Get()));
    EXPECT_TRUE(dynamic_cast<HealByDamageEffect*>(made("LeechEffect").Get()));
    // Held in a variable, unlike the effects above, because its config is read in a later
    // statement.
    const Ptr<IEffect> hardened = made("HardenedEffect");
    // The kind is asserted first: the reference cast of the config that follows would throw
    // std::bad_cast on a mismatch.
    ASSERT_TRUE(dynamic_cast<DamageFilterEffect*>(hardened.Get()));
    EXPECT_FLOAT_EQ(
        dynamic_cast<const DamageFilterEffectConfig&>(hardened->Config()).GetFilter(DamageType::Special)->Value, 0.7f);
    const Ptr<IEffect> hunter = made("BossHunterEffect");
    ASSERT_TRUE(dynamic_cast<DamageScaleEffect*>(hunter.Get()));
    const auto& scales = *dynamic_cast<const DamageScaleEffectConfig&>(hunter->Config()).ScaleItems;
    // Asserted so that the index 0 below is valid.
    ASSERT_EQ(scales.size(), 1u);
    EXPECT_FLOAT_EQ(scales[0]->Scale, 1.5f);
    EXPECT_EQ(scales[0]->TargetTypeTags.size(), 1u);
    const Ptr<IEffect> afterburner = made("AfterburnerEffect");
    ASSERT_TRUE(dynamic_cast<SpeedBoostEffect*>(afterburner.Get()));
    EXPECT_FLOAT_EQ(dynamic_cast<const SpeedBoostEffectConfig&>(afterburner->Config()).SpeedMultiplier, 2);
    EXPECT_FLOAT_EQ(dynamic_cast<const SpeedBoostEffectConfig&>(afterburner->Config()).AccelerationTime, 0.5f);
    const Ptr<IEffect> hyperdrive = made("HyperdriveOffEffect");
    ASSERT_TRUE(dynamic_cast<LayerSpeedBoostEffect*>(hyperdrive.Get()));
    EXPECT_TRUE(dynamic_cast<const LayerSpeedBoostEffectConfig&>(hyperdrive->Config()).Reset);
    const Ptr<IEffect> blast = made("MineBlastEffect");
    ASSERT_TRUE(dynamic_cast<DamageEffect*>(blast.Get()));
    const auto& blastConfig = dynamic_cast<const DamageEffectConfig&>(blast->Config());
    EXPECT_FLOAT_EQ(blastConfig.Percent.Value, 25);
    EXPECT_EQ(blastConfig.Reason, DamageReason::EffectDamage);
    EXPECT_TRUE(dynamic_cast<OneHitDeathEffect*>(made("CursedEffect").Get()));
    const Ptr<IEffect> fire = made("FuelFireEffect");
    ASSERT_TRUE(dynamic_cast<DamageOverTimeEffect*>(fire.Get()));
    EXPECT_FLOAT_EQ(dynamic_cast<const DamageOverTimeEffectConfig&>(fire->Config()).Period, 0.5f);
    EXPECT_TRUE(dynamic_cast<DamageReflectionEffect*>(made("SpikedArmourEffect").Get()));
    EXPECT_TRUE(dynamic_cast<KillAllEffect*>(made("NovaBombEffect").Get()));
    const Ptr<IEffect> lastStand = made("LastStandEffect");
    ASSERT_TRUE(dynamic_cast<SetHitpointsEffect*>(lastStand.Get()));
    EXPECT_EQ(dynamic_cast<const SetHitpointsEffectConfig&>(lastStand->Config()).Reason, DamageReason::Hidden);
    const Ptr<IEffect> longer = made("LongerPowerUpsEffect");
    ASSERT_TRUE(dynamic_cast<BonusLimitEffect*>(longer.Get()));
    const auto& tags = *dynamic_cast<const BonusLimitEffectConfig&>(longer->Config()).BonusTags;
    ASSERT_EQ(tags.size(), 1u);
    // Both links must lead to the same loaded record, not just to tags that look alike.
    EXPECT_EQ(tags[0].Load(), damageUp->Tag.Load());
    const Ptr<IEffect> control = made("ShieldThenRepairEffect");
    ASSERT_TRUE(dynamic_cast<BonusControlEffect*>(control.Get()));
    EXPECT_EQ(dynamic_cast<const BonusControlEffectConfig&>(control->Config()).OutBonuses->front().Load()->Title,
              "Repair");
    const Ptr<IEffect> disarm = made("DisarmEffect");
    ASSERT_TRUE(dynamic_cast<RemoveBonusesEffect*>(disarm.Get()));
    // The group of damageUp was already read through above, so this cannot pass as a comparison of
    // two nulls.
    EXPECT_EQ(dynamic_cast<const RemoveBonusesEffectConfig&>(disarm->Config()).BonusGroupConfig.Load(),
              damageUp->GroupConfig.Load());
    EXPECT_TRUE(dynamic_cast<ResetBonusesEffect*>(made("RefreshEffect").Get()));
    const Ptr<IEffect> magnet = made("MagnetEffect");
    ASSERT_TRUE(dynamic_cast<MagnetAuraEffect*>(magnet.Get()));
    // The cast goes sideways, from the limited interface to the aura interface, which dynamic_cast
    // can do at run time as long as the object has both.
    EXPECT_FLOAT_EQ(dynamic_cast<IEffectAuraProcessor*>(magnet.Get()->AsLimited())->RadiusMultiplier(), 0.25f);
    const Ptr<IEffect> command = made("CommandAuraEffect");
    ASSERT_TRUE(dynamic_cast<BonusAuraEffect*>(command.Get()));
    EXPECT_EQ(dynamic_cast<const BonusAuraEffectConfig&>(command->Config()).AuraType, AuraType::Normal);
    const Ptr<IEffect> burning = made("BurningAuraEffect");
    ASSERT_TRUE(dynamic_cast<DamageAuraEffect*>(burning.Get()));
    EXPECT_EQ(dynamic_cast<const DamageAuraEffectConfig&>(burning->Config()).Damage.Type, DamageType::Special);
    const Ptr<IEffect> coins = made("GoldCoinsEffect");
    ASSERT_TRUE(dynamic_cast<AddCoinsEffect*>(coins.Get()));
    EXPECT_EQ(dynamic_cast<const AddCoinsEffectConfig&>(coins->Config()).Value, 25);
    EXPECT_TRUE(dynamic_cast<AddComboEffect*>(made("GoldComboEffect").Get()));
    EXPECT_TRUE(dynamic_cast<AddScoreEffect*>(made("BountyEffect").Get()));
    EXPECT_TRUE(dynamic_cast<ResetComboEffect*>(made("ComboBreakEffect").Get()));
    EXPECT_TRUE(dynamic_cast<LockResetComboEffect*>(made("ComboGuardEffect").Get()));
    EXPECT_TRUE(dynamic_cast<CustomCounterChangeEffect*>(made("BeaconGoalEffect").Get()));
    const Ptr<IEffect> beacons = made("BeaconCountEffect");
    ASSERT_TRUE(dynamic_cast<AddCustomCounterEffect*>(beacons.Get()));
    const Ptr<TagConfig> counted =
        dynamic_cast<const AddCustomCounterEffectConfig&>(beacons->Config()).CounterTag.Load();
    // Must hold before the comparisons with it mean something, since two links that fail to load
    // would also be equal.
    EXPECT_TRUE(counted);
    EXPECT_EQ(counted, ResourceSystem::Load<TagConfig>(ConfigUtils::IdOf("tags/Beacons")));
    const Ptr<IEffect> beaconBox = made("BeaconCounterEffect");
    ASSERT_TRUE(dynamic_cast<RewardCounterEffect*>(beaconBox.Get()));
    EXPECT_EQ(dynamic_cast<const RewardCounterEffectConfig&>(beaconBox->Config()).RewardTag.Load(), counted);
    EXPECT_TRUE(dynamic_cast<SetCollectableGreedEffect*>(made("GreedEffect").Get()));
    const Ptr<IEffect> gate = made("GateReachedEffect");
    ASSERT_TRUE(dynamic_cast<EndMissionEffect*>(gate.Get()));
    const auto& gateConfig = dynamic_cast<const EndMissionEffectConfig&>(gate->Config());
    EXPECT_EQ(gateConfig.EndMissionType, EndType::Win);
    EXPECT_TRUE(gateConfig.ShowMessage);
    const Ptr<IEffect> wingman = made("WingmanRepairEffect");
    ASSERT_TRUE(dynamic_cast<HitpointsRegenerationEffect*>(wingman.Get()));
    EXPECT_FLOAT_EQ(dynamic_cast<const HitpointsRegenerationConfig&>(wingman->Config()).HitpointsPerSecondOutside, 1);
    const Ptr<IEffect> vampire = made("VampireEffect");
    ASSERT_TRUE(dynamic_cast<LifeStealEffect*>(vampire.Get()));
    EXPECT_EQ(dynamic_cast<const LifeStealEffectConfig&>(vampire->Config()).DamageType, DamageType::Base);
    // Lets go of the store set at the start, so that the tests after this one do not find it.
    ResourceSystem::ReleaseInstance();
}

TEST(EffectRecords, GrantsThatLeadBackAreRefused) {
    TestContent content;
    // Echo grants EchoTrigger, which grants Echo again and closes a circle. FineTrigger also
    // grants a bonus and an effect, but neither leads back to Fine, so exactly one error is
    // expected.
    const std::vector<std::string> errors =
        Compile(content, "  Echo: {EffectConfigs: [EchoTrigger]}\n"
                         "  EchoTrigger: {type: ProbeTriggerConfig, MinTime: 0, Bonuses: [Echo]}\n"
                         "  Fine: {EffectConfigs: [FineTrigger]}\n"
                         "  FineTrigger: {type: ProbeTriggerConfig, Bonuses: [DamageUp], Effects: [DamageUpEffect]}\n");
    ASSERT_EQ(errors.size(), 1u) << testing::PrintToString(errors);
    // The message spells out the path in the order of the grants, beginning and ending with the
    // same record.
    EXPECT_NE(errors[0].find("configs/bonuses/Echo -> configs/bonuses/EchoTrigger -> configs/bonuses/Echo grant "
                             "themselves"),
              std::string::npos)
        << errors[0];
}

TEST(EffectRecords, AnEffectStoresItsOwnFieldsFirstAndItsMainParametersLast) {
    ParamValuesEffectConfig config;
    // In order: the type, the limit and the stacking flag. Values other than the probe's usual
    // persistent type and zero limit make a lost field visible.
    config.Params = {EffectType::DistanceLimited, 2.5f, true};
    config.OnlyForCoop = true;
    FastBufferWriter writer;
    config.Serialize(writer);
    const Bytes bytes = writer.ToArray();
    FastBufferReader reader(bytes);
    // A fresh object, so what is checked below can only come from the bytes.
    ParamValuesEffectConfig read;
    read.Deserialize(reader);
    EXPECT_TRUE(read.OnlyForCoop);
    EXPECT_FALSE(read.OnlyForPointTypes) << "absent stays absent";
    EXPECT_TRUE(read.StackLimits());
    EXPECT_FLOAT_EQ(read.Limit(), 2.5f);
    // The last six bytes: the type, the limit and the stacking flag.
    const std::string hex = ToHex(bytes);
    // Two hex digits stand for one byte, so 12 digits are the last six bytes. 2.5 is 0x40200000 as
    // a 32-bit float, stored low byte first as 00002040, and 01 is the flag set to true. A change
    // in field order or width breaks data that is already stored.
    EXPECT_EQ(hex.substr(hex.size() - 12), "84"
                                           "00002040"
                                           "01");
}

TEST(EffectRecords, ABonusByLevelPicksTheItemsThatCoverTheLevel) {
    BonusByLevel byLevel;
    // The list is reached through its field description by name. The cast from an untyped pointer
    // is not checked, so the vector type named here must match the declared one.
    const FieldInfo* items = ClassOf<BonusByLevel>().FindField("Items");
    auto& list = *static_cast<std::vector<LevelBonus>*>(items->In(&byLevel));
    // The first item covers levels 1 to 5 and the second 3 to 9, so they overlap from 3 to 5.
    list = {{1, 5, BonusConfigLink(ConfigId<BonusConfig>(11))}, {3, 9, BonusConfigLink(ConfigId<BonusConfig>(12))}};
    struct Case {
        int Level;
        std::vector<uint32_t> Ids;
    };
    // Both ends of a range count: level 5 still gets 11 and level 9 still gets 12. Levels 10 and 0
    // lie outside both ranges and give an empty list. Where both items match, they come in list
    // order.
    for (const Case& c : {Case{4, {11, 12}}, Case{5, {11, 12}}, Case{9, {12}}, Case{10, {}}, Case{0, {}}}) {
        std::vector<uint32_t> ids;
        for (const BonusConfigLink& link : byLevel.BonusConfigs(c.Level))
            ids.push_back(link.Id().Id);
        EXPECT_EQ(ids, c.Ids) << c.Level;
    }
}

} // namespace
} // namespace corvane

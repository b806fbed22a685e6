/*
 * Checks sets of float parameters (arithmetic, stored bytes, text, hash), the combiner that sums
 * them from effects, rank comparison, and rows and rank infos read back from bytes or compiled
 * configs. Tests that need every member start from Counting, whose distinct values expose a
 * swapped or skipped one. Byte tests pass through WriteOf and ReadAs, which rely on the same type
 * description in both directions. The last test alone installs global configs, and it takes them
 * down again itself.
 */
#include "game/model/mechanics/stats/stat_param.h"

#include "base/fields/fields.h"
#include "base/stream/fast_buffer_reader.h"
#include "base/stream/fast_buffer_writer.h"
#include "game/ground/content/configs/config_manager.h"
#include "game/ground/content/configs/record_stream.h"
#include "game/ground/foundation/launch_settings.h"
#include "game/model/economy/items/effect_param_values.h"
#include "game/model/mechanics/mechanic_config.h"
#include "support/test_content.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

// Gives each member its place in Members, counted from 1: Hitpoints is 1, Shield 2, RageMultiplier
// 11 and BulletSpeedMultiplier 13. Tests that use it expect numbers resting on this order, so
// moving or inserting a member changes them.
SecureParamValues Counting() {
    SecureParamValues values;
    float next = 1;
    for (float SecureParamValues::* member : SecureParamValues::Members)
        values.*member = next++;
    return values;
}

template <class T>
Bytes WriteOf(const T& value) {
    FastBufferWriter writer;
    WriteValue(writer, TypeOf<T>(), &value);
    return writer.ToArray();
}

// Also requires that no bytes are left over, so a reader that stops short fails even if the values
// it did read are right. The check is an EXPECT because an ASSERT cannot be used in a function
// that returns a value.
template <class T>
T ReadAs(const Bytes& bytes) {
    FastBufferReader reader(bytes);
    T value;
    ReadValue(reader, TypeOf<T>(), &value);
    EXPECT_EQ(reader.Remaining(), 0u);
    return value;
}

TEST(ParamValues, OperateFieldByFieldAndNormalisationDropsOnlyTheHiddenHitpoints) {
    const SecureParamValues a = Counting();
    // The constant works as a mask: a factor of 0 for the hidden member and 1 for the other
    // twelve.
    const SecureParamValues kept = SecureParamValues::WithoutNormalization * a;
    for (float SecureParamValues::* member : SecureParamValues::Members)
        EXPECT_EQ(kept.*member, member == &SecureParamValues::HiddenHitpointsMultiplier ? 0 : a.*member);

    // The member holds 13, so its square is 169. Small whole numbers are exact in a float, which
    // lets the sum and difference below be compared with plain equality.
    EXPECT_EQ((a * a).BulletSpeedMultiplier, 169);
    EXPECT_EQ((a * 2).Shield, 4);
    EXPECT_EQ((a * 0.5f).Hitpoints, 0.5f);
    EXPECT_EQ(a + a - a, a);

    const ParamValues plain{.Hitpoints = 3, .RageMultiplier = 0.5f};
    // Members left out of the initialiser are 0, so Shield comes out as 0 + 1.
    const SecureParamValues converted = plain + ParamValues::One;
    EXPECT_EQ(converted.Hitpoints, 4);
    EXPECT_EQ(converted.RageMultiplier, 1.5f);
    EXPECT_EQ(converted.Shield, 1);
}

TEST(ParamValues, BothFormsShareTheirStoredLayout) {
    const ParamValues plain{.Hitpoints = 1200, .Shield = 5, .BulletSpeedMultiplier = 1.25f};
    const Bytes bytes = WriteOf(plain);
    // Thirteen floats of 4 bytes and nothing else, with no count or tag. A member added to one
    // form only, or in another place, would break reading one form from the bytes of the other.
    EXPECT_EQ(bytes.size(), 13u * 4u);
    EXPECT_EQ(ReadAs<SecureParamValues>(bytes), SecureParamValues(plain));
}

TEST(ParamValues, TextsKeepTheirOwnLineOrderAndRounding) {
    SecureParamValues values;
    values.Hitpoints = 12345.5f;
    values.DamageMultiplier = 2.5f;
    values.Shield = 3.5f;
    // Halves go to the even neighbour: 12345.5 gives 12346, 2.5 gives 2 and 3.5 gives 4. A
    // no-break space splits the thousands; its escape takes exactly four hex digits, so the 346
    // after it is plain text.
    EXPECT_EQ(values.ToQaFormattedString("> "),
              "> Hitpoints=12\u00A0346\n> Damage=2\n> Spec.Damage=0\n> Spec.FireRate=0\n"
              "> Rage=0\n> Coins=0\n> Points=0\n> Shield=4");

    // Shield is second in Members but is written after BulletSpeedMultiplier, and the 12 comes
    // before the 11. Text made by looping over Members would fail here.
    const std::string text = Counting().ToFormattedString("");
    EXPECT_EQ(text.substr(0, text.find('\n', text.find("Damage"))),
              "Hitpoints=1\nHiddenHitpointsMultiplier=3\nDamageMultiplier=4");
    EXPECT_NE(text.find("IncomingHitpointMultiplier=12\nRageMultiplier=11\nBulletSpeedMultiplier=13\nShield=2\n"),
              std::string::npos);
}

TEST(ParamValues, HashFoldsTheFloatPatternsInFieldOrder) {
    SecureParamValues values;
    values.Hitpoints = 1; // 0x3F800000, times 397 twelve times in 32 bits.
    EXPECT_EQ(values.GetHashCode(), 1736441856);
    EXPECT_EQ(SecureParamValues::Zero.GetHashCode(), 0);
    SecureParamValues last;
    // The hash so far is multiplied before the next member is taken in, so the last member's bit
    // pattern comes through unchanged.
    last.BulletSpeedMultiplier = 1;
    EXPECT_EQ(last.GetHashCode(), 0x3F800000);
}

TEST(ParamValuesCombiner, SumsAdditiveAndRelativeSetsAndItsPlusChangesTheLeftSide) {
    EXPECT_EQ(ParamValuesCombiner(std::span<const EffectParamValues>()).Multiply(), SecureParamValues::Zero);

    const EffectParamValues effects[] = {
        {.Add = {.Hitpoints = 100}, .Mul = {.DamageMultiplier = 0.1f}},
        {.Add = {.Hitpoints = 50}, .Mul = {.DamageMultiplier = 0.2f}},
    };
    ParamValuesCombiner a(effects);
    // Relative sets are added, not multiplied with each other: 0.1 + 0.2 = 0.3.
    EXPECT_FLOAT_EQ(a.Multiply().DamageMultiplier, 0.3f);
    EXPECT_EQ(a.Additional().Hitpoints, 150);

    ParamValuesCombiner b;
    b.Add(std::span(effects, 1));
    // The operator adds b into a and returns a itself, so the bare a + b below has an effect too:
    // Hitpoints go 150, 250, 350 and DamageMultiplier 0.3, 0.4, 0.5.
    ParamValuesCombiner& sum = a + b;
    EXPECT_EQ(&sum, &a);
    a + b;
    EXPECT_EQ(a.Additional().Hitpoints, 350);
    EXPECT_FLOAT_EQ(a.Multiply().DamageMultiplier, 0.5f);
    EXPECT_EQ(b.Additional().Hitpoints, 100);
}

TEST(RankExtension, ComparesByValueAndNamesRanks) {
    const struct {
        Rank A, B;
        EqualType Type;
        bool Holds;
    } cases[] = {
        {Rank::C, Rank::None, EqualType::More, true},         {Rank::S, Rank::S, EqualType::Equal, true},
        {Rank::S, Rank::SS, EqualType::MoreOrEqual, false},   {Rank::X, Rank::SSS, EqualType::More, true},
        {Rank::B, Rank::A, EqualType::LessOrEqual, true},     {Rank::B, Rank::B, EqualType::Less, false},
        {Rank::C, Rank::C, static_cast<EqualType>(7), false},
    };
    // The last row casts 7 to the comparison type and expects false although its ranks are equal:
    // an unknown comparison does not hold.
    for (const auto& c : cases)
        EXPECT_EQ(RankExtension::CheckCondition(c.A, c.B, c.Type), c.Holds) << ToString(c.A) << " " << ToString(c.B);

    EXPECT_EQ(RankExtension::GetLetter(Rank::SSS), "SSS");
    EXPECT_EQ(RankExtension::GetLetter(Rank::None), "None");
    EXPECT_EQ(RankExtension::GetLetter(static_cast<Rank>(42)), "42");
    EXPECT_EQ(RankExtension::GetDefaultRank(), Rank::C);
}

TEST(StatParam, KeepsANullRankListApartFromAnEmptyOne) {
    StatParam row{.Group = StatGroup::MateG3, .Base = {.Hitpoints = 10}};
    const Bytes bytes = WriteOf(row);
    // An unset list must come back unset, not as an empty vector.
    EXPECT_FALSE(ReadAs<StatParam>(bytes).StatBonuses);

    row.StatBonuses.emplace();
    const std::optional<std::vector<StatParamRank>> empty = ReadAs<StatParam>(WriteOf(row)).StatBonuses;
    ASSERT_TRUE(empty);
    EXPECT_TRUE(empty->empty());

    row.StatBonuses->push_back({.Rank = Rank::SS, .StatBonusConfig = {.StatBonus = 2.5f, .MaxLevel = 70}});
    const StatParam back = ReadAs<StatParam>(WriteOf(row));
    ASSERT_EQ(back.StatBonuses->size(), 1u);
    EXPECT_EQ(back.StatBonuses->front().Rank, Rank::SS);
    EXPECT_EQ(back.StatBonuses->front().StatBonusConfig.MaxLevel, 70);
    EXPECT_EQ(back.Base.Hitpoints, 10);
}

// A rank whose config gives its slots no glow shows them magenta, so that the gap is seen.
TEST(RankInfo, GlowsMagentaUntilAConfigSaysOtherwise) {
    TestContent content({{"settings.json", R"({"Configs.SignKey": "Key"})"},
                         {"configs/MechanicConfig.yaml", "RankInfos: [{Rank: C}, {Rank: B, SlotGlow: '#00FF00'}]"}});
    ASSERT_EQ(content.Compile().Errors, std::vector<std::string>());
    ResourceSystem::SetConfigs(
        Make<ConfigManager>(Make<AssetResolver>(), Make<JsonConfigBaseReader>(content.Package())));
    // Rank B's six-digit colour names no alpha, and it reads as 1.
    EXPECT_EQ(MechanicConfig::GetRankInfo(Rank::C)->SlotGlow, (Color{1, 0, 1, 1}));
    EXPECT_EQ(MechanicConfig::GetRankInfo(Rank::B)->SlotGlow, (Color{0, 1, 0, 1}));
    // These are reached through static calls and would outlive the test, so they are released for
    // whatever runs next in the process.
    AbstractManagerConfig::Release();
    ResourceSystem::ReleaseInstance();
    LaunchSettings::Clear();
}

} // namespace
} // namespace corvane

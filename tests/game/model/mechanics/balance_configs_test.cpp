/*
 * Tests the balance configs in two ways. Some tests send a record through its stream and compare
 * what comes back, above all that null entries, null lists and empty lists stay distinct. The
 * others fill a config and ask its lookups, which mostly take the first match and step over null
 * entries. The static lookups of MechanicConfig read the singleton that the fixture creates, so
 * those tests change it through Mechanics() before they ask; tests that make their own config
 * leave the singleton alone.
 */
#include "balance_configs.h"

#include "game/ground/content/configs/record_stream.h"
#include "game/model/mechanics/coop_service_config.h"
#include "game/model/mechanics/gameplay_config.h"
#include "game/model/mechanics/lab_config.h"
#include "game/model/mechanics/premium_manager_config.h"

namespace corvane {
namespace {

Ptr<VipLevelConfig> Vip(int32_t level) {
    auto vip = Make<VipLevelConfig>();
    vip->Level = level;
    return vip;
}

TEST(PremiumManagerConfig, CountsVipLevelsByTheLastLevelAndSkipsAbsentOnes) {
    PremiumManagerConfig config;
    EXPECT_EQ(config.VipCount(), 0);
    // The count is the level of the last entry, 2, and not the number of entries, 4. A config is
    // found by its level and not by its place: level 1 stands at index 2 because of the null
    // before it.
    config.VipLevels = {Vip(0), nullptr, Vip(1), Vip(2)};
    EXPECT_EQ(config.VipCount(), 2);
    EXPECT_EQ(config.GetVipConfig(1), config.VipLevels[2]);
    EXPECT_FALSE(config.GetVipConfig(5));

    // Premium is sold again only once less than this is left.
    config.PremiumLimitTimeForBuy = 86400;
    // The limit of 86400 seconds is 24 hours, so 48 hours left is too much and 12 is not.
    EXPECT_FALSE(TimeSpan::FromHours(48) < config.GetPremiumLimitTimeForBuy());
    EXPECT_TRUE(TimeSpan::FromHours(12) < config.GetPremiumLimitTimeForBuy());
}

TEST_F(BalanceConfigs, APremiumConfigReadsBackWithItsNullListsAndAbsentLevels) {
    PremiumManagerConfig config;
    // A null entry stands between two real ones, and only the last gets rewards, so an absent
    // entry and an absent list are both tried next to present ones.
    config.VipLevels = {Vip(0), nullptr, Vip(3)};
    config.VipLevels[2]->Rewards = std::vector<IRewardObjectLink>{IRewardObjectLink(ConfigId<IRewardObject>(77))};
    config.PremiumFeatures = {
        {.Title = "premium_feature_coins", .Special = true, .Group = PremiumFeatureGroup::Overdrive}};
    config.PremiumLimitTimeForBuy = 3600;
    const Ptr<PremiumManagerConfig> back = RoundTrip(config);
    ASSERT_EQ(back->VipLevels.size(), 3u);
    EXPECT_FALSE(back->VipLevels[1]);
    EXPECT_FALSE(back->VipLevels[0]->Rewards) << "a count of -1 stays null";
    ASSERT_TRUE(back->VipLevels[2]->Rewards);
    EXPECT_EQ(back->VipLevels[2]->Rewards->at(0).ConfigId(), 77u);
    EXPECT_EQ(back->VipCount(), 3);
    EXPECT_EQ(back->PremiumFeatures.at(0).Group, PremiumFeatureGroup::Overdrive);
    EXPECT_EQ(back->PremiumLimitTimeForBuy, 3600);
}

TEST_F(BalanceConfigs, ACoopServiceConfigKeepsNullListsAndLongTimes) {
    CoopServiceConfig config;
    // Both times lie outside the range of 32 bits, so a narrower field or write would change them.
    // The negative one also checks that the sign survives.
    config.TimeoutSearchSeconds = 5'000'000'000;
    config.RejectTtlSeconds = -7'000'000'000;
    Ptr<CoopServiceConfig> back = RoundTrip(config);
    EXPECT_FALSE(back->AdditionalPoolsCount);
    EXPECT_FALSE(back->InviteBatchSizeBonuses);
    EXPECT_EQ(back->TimeoutSearchSeconds, 5'000'000'000);
    EXPECT_EQ(back->RejectTtlSeconds, -7'000'000'000);

    // An empty list is not a null one: it has to come back present and with no elements.
    config.AdditionalPoolsCount.emplace();
    config.InviteBatchSizeBonuses = std::vector<InviteBatchSizeBonuses>{{.TimeSeconds = 10, .Bonus = 2}};
    back = RoundTrip(config);
    ASSERT_TRUE(back->AdditionalPoolsCount);
    EXPECT_TRUE(back->AdditionalPoolsCount->empty());
    EXPECT_EQ(back->InviteBatchSizeBonuses->at(0).Bonus, 2);
}

TEST_F(BalanceConfigs, TheLaboratoryStopsAtItsLastDescribedLevelAndKeepsAbsentEntries) {
    LabConfig config;
    config.MaxLevel = 10;
    // The lower of the two limits holds: six rows cap a maximum of 10 at 6, while a maximum of 4
    // stays 4.
    config.LabLevelsConfig.resize(6);
    EXPECT_EQ(config.EffectiveMaxLevel(), 6);
    config.MaxLevel = 4;
    EXPECT_EQ(config.EffectiveMaxLevel(), 4);

    config.LabLevelsConfig[1].UpgradeCondition = Make<Condition>();
    config.LabLevelsConfig[1].CurrencyCount = 2000;
    auto price = Make<PricePoint>();
    price->Level = 1;
    price->Value = 40;
    price->CrystalsValue = 3;
    // The null comes first, so the price keeps index 1 only if the absent entry is stored as well.
    config.TechnologyPricePoints = {nullptr, price};
    const Ptr<LabConfig> back = RoundTrip(config);
    EXPECT_FALSE(back->LabLevelsConfig[0].UpgradeCondition);
    EXPECT_TRUE(back->LabLevelsConfig[1].UpgradeCondition);
    EXPECT_EQ(back->LabLevelsConfig[1].CurrencyCount, 2000);
    ASSERT_EQ(back->TechnologyPricePoints.size(), 2u);
    EXPECT_FALSE(back->TechnologyPricePoints[0]);
    EXPECT_EQ(back->TechnologyPricePoints[1]->ToString(), "Level: 1, Value: 40, CrystalsValue: 3");
}

TEST(GameplayConfig, GivesTheFirstHealthBarOfAKind) {
    GameplayConfig config;
    EXPECT_FALSE(config.GetHealthBar(HealthBarType::Boss));
    const auto entry = [](HealthBarType type, uint32_t id) {
        auto bar = Make<HealthBarEntry>();
        bar->Type = type;
        bar->Prefab = SceneObjectLink(AssetId<SceneObject>(id));
        return bar;
    };
    // Two entries are of the Boss kind, and the one with id 2 wins because it stands first. The
    // null entry before it must not stop the search, and a kind that is not listed gives an empty
    // link.
    config.HealthBars = {entry(HealthBarType::Small, 1), nullptr, entry(HealthBarType::Boss, 2),
                         entry(HealthBarType::Boss, 3)};
    EXPECT_EQ(config.GetHealthBar(HealthBarType::Boss).ConfigId(), 2u);
    EXPECT_FALSE(config.GetHealthBar(HealthBarType::Friend));
}

TEST_F(BalanceConfigs, TheDebugConfigStoresNothingAndStartsNoOne) {
    // Not even a flag or a count is written, so the record takes up no bytes.
    EXPECT_TRUE(Write(DebugMechanicConfig()).empty());
    EXPECT_FALSE(DebugMechanicConfig().PlayerStartObjects());
}

TEST_F(BalanceConfigs, TheFacebookAddressIsThePrefixAndTheGroup) {
    MechanicConfig config;
    // Without a group the address is the bare prefix.
    EXPECT_EQ(config.Maintenance.FbUrl(), MaintenanceConfig::FbSitePrefix);
    config.Maintenance.FbGroupId = "corvane.game";
    config.Maintenance.VkGroupLink = "https://social.example/corvane";
    Ptr<MechanicConfig> back = RoundTrip(config);
    EXPECT_EQ(back->Maintenance.FbUrl(), std::string(MaintenanceConfig::FbSitePrefix) + "corvane.game");
    EXPECT_EQ(back->Maintenance.VkGroupLink, "https://social.example/corvane");
}

TEST_F(BalanceConfigs, AMechanicConfigStoredWithoutMaintenanceHasNoLinks) {
    MechanicConfig config;
    config.Maintenance.FbGroupId = "kept";
    config.DefaultTitle = "after";
    FastBufferWriter writer;
    const ClassInfo& info = ClassOf<MechanicConfig>();
    // The stream is written by hand, field by field in the order of the class info, with a single
    // false where Maintenance belongs. Read also checks that the last byte is reached, so that
    // flag has to be all the reader takes for the absent part.
    for (const FieldInfo& field : info.Fields) {
        if (field.Name == "Maintenance")
            writer.WriteBool(false);
        else
            WriteValue(writer, *field.Type, field.In(info.AddressOf(config)));
    }
    const Ptr<MechanicConfig> back = Read<MechanicConfig>(writer.ToArray());
    // The group id set above never entered the stream, so the record read back keeps its default.
    EXPECT_EQ(back->Maintenance.FbGroupId, "");
    EXPECT_EQ(back->Maintenance.FbUrl(), MaintenanceConfig::FbSitePrefix);
    EXPECT_EQ(back->DefaultTitle, "after");
}

TEST_F(BalanceConfigs, AMechanicConfigReadsBackExactly) {
    MechanicConfig config;
    config.StatParams = {
        {.Group = StatGroup::ShipPlayer, .StatBonuses = std::vector<StatParamRank>{{.Rank = Rank::B}}}};
    config.RankInfos = {nullptr, Make<RankInfo>()};
    config.Tips = {{.Values = std::vector<std::string>{"tip_energy"}}};
    config.EmptyCarouselReward = Make<StarRewardConfig>();
    config.CoopProgressLowerThreshold = -3;
    const Bytes bytes = Write(config);
    const Ptr<MechanicConfig> back = Read<MechanicConfig>(bytes);
    // Writing the copy again and comparing the bytes covers the stored fields without naming them.
    // The checks below then look at single values.
    EXPECT_EQ(Write(*back), bytes);
    // This test sets neither the lock level nor the coefficient below, so these are defaults that
    // survive the trip.
    EXPECT_EQ(back->TutorialLockLevel, 3);
    EXPECT_EQ(back->StatAddCoeffEnemy200, 4.525f);
    EXPECT_EQ(back->StatParams.at(0).StatBonuses->at(0).Rank, Rank::B);
    EXPECT_FALSE(back->RankInfos[0]);
    EXPECT_FALSE(back->Tips.at(0).Condition);
    EXPECT_EQ(back->CoopProgressLowerThreshold, -3);
}

TEST_F(BalanceConfigs, TextsInTheReservedPlacesAreReadPastAndKeptNowhere) {
    const ClassInfo& info = ClassOf<MechanicConfig>();
    // Reaches a field by its name in the class info. The name has to be in the list and the field
    // has to be an optional string for the cast to hold.
    const auto reserved = [&](MechanicConfig& record, std::string_view name) {
        const auto field = std::ranges::find(info.Fields, name, &FieldInfo::Name);
        return static_cast<std::optional<std::string>*>(field->In(info.AddressOf(record)));
    };
    MechanicConfig config;
    *reserved(config, "Reserved1") = "old";
    *reserved(config, "Reserved3") = "older";
    config.MaxTextureCacheSize = 64; // The field after them.
    const Ptr<MechanicConfig> back = RoundTrip(config);
    EXPECT_FALSE(*reserved(*back, "Reserved1"));
    EXPECT_FALSE(*reserved(*back, "Reserved3"));
    EXPECT_EQ(back->MaxTextureCacheSize, 64);
    MechanicConfig plain;
    plain.MaxTextureCacheSize = 64;
    // Once read, the record writes the same bytes as one that never had the texts, so storing it
    // again drops them.
    EXPECT_EQ(Write(*back), Write(plain));
}

} // namespace
} // namespace corvane

namespace corvane {
namespace {

Ptr<ComplexityInfo> Complexity(MissionComplexity complexity) {
    auto info = Make<ComplexityInfo>();
    info->Complexity = complexity;
    return info;
}

TEST_F(BalanceConfigs, ComplexityLooksFallBackOnEasyOnce) {
    EXPECT_FALSE(MechanicConfig::GetComplexityInfo(MissionComplexity::Hard));
    // With Normal alone, asking for Hard falls back on Easy, finds none and ends with null. It
    // does not go on to some other entry.
    Mechanics().ComplexityInfos = {nullptr, Complexity(MissionComplexity::Normal)};
    EXPECT_FALSE(MechanicConfig::GetComplexityInfo(MissionComplexity::Easy));
    EXPECT_FALSE(MechanicConfig::GetComplexityInfo(MissionComplexity::Hard));
    Mechanics().ComplexityInfos.push_back(Complexity(MissionComplexity::Easy));
    EXPECT_EQ(MechanicConfig::GetComplexityInfo(MissionComplexity::Hard), Mechanics().ComplexityInfos[2]);
    // Normal has its own entry, so the Easy one added later does not take its place.
    EXPECT_EQ(MechanicConfig::GetComplexityInfo(MissionComplexity::Normal), Mechanics().ComplexityInfos[1]);
}

TEST_F(BalanceConfigs, TheStatTableFindsRanksAcrossRowsOfAGroupAndTheNearestRankByLevel) {
    const auto rank = [](Rank rank, int32_t maxLevel, float hitpoints = 0) {
        return StatParamRank{
            .Rank = rank, .StatBonusConfig = {.MaxLevel = maxLevel}, .Values = {.Hitpoints = hitpoints}};
    };
    // The group MateG2 has two rows with another group between them. Rank A is in both, with 30
    // and 99, and S only in the second, which shows whether a lookup goes on past the first row
    // and which match it takes. The ranks of the first row are out of order on purpose of the
    // level search below.
    Mechanics().StatParams = {
        {.Group = StatGroup::MateG2,
         .Base = {.Hitpoints = 1},
         .StatBonuses = std::vector{rank(Rank::A, 30), rank(Rank::C, 10), rank(Rank::B, 20)}},
        {.Group = StatGroup::MateG1, .StatBonuses = std::nullopt},
        {.Group = StatGroup::MateG2,
         .Base = {.Hitpoints = 2},
         .StatBonuses = std::vector{rank(Rank::S, 40, 9), rank(Rank::A, 99)}},
    };
    EXPECT_EQ(MechanicConfig::GetStatBonusConfig(StatGroup::MateG2, Rank::S).MaxLevel, 40);
    EXPECT_EQ(MechanicConfig::GetParamValuesPerRank(StatGroup::MateG2, Rank::S).Hitpoints, 9);
    EXPECT_EQ(MechanicConfig::GetStatBonusConfig(StatGroup::MateG2, Rank::A).MaxLevel, 30);
    // The base comes from the group's first row, so it is 1 and not 2.
    EXPECT_EQ(MechanicConfig::GetParamValuesBase(StatGroup::MateG2).Hitpoints, 1);
    // A group whose row has a null list throws for a rank, and so does a group without a row when
    // asked for its values per level.
    EXPECT_THROW(MechanicConfig::GetStatBonusConfig(StatGroup::MateG1, Rank::C), Error);
    EXPECT_THROW(MechanicConfig::GetParamValuesPerLevel(StatGroup::MateG3), Error);

    // Only the first row of the group counts here.
    const std::pair<int32_t, Rank> nearest[] = {
        {0, Rank::C}, {10, Rank::C}, {25, Rank::B}, {30, Rank::A}, {45, Rank::A}};
    for (const auto& [level, expected] : nearest)
        EXPECT_EQ(MechanicConfig::GetNearestRank(StatGroup::MateG2, level), expected) << level;
    // A null list gives C here and does not throw; only a group without a row does.
    EXPECT_EQ(MechanicConfig::GetNearestRank(StatGroup::MateG1, 50), Rank::C);
    EXPECT_THROW(MechanicConfig::GetNearestRank(StatGroup::MateG6, 1), Error);
}

TEST_F(BalanceConfigs, TheAceBonusRoundsHalvesToEven) {
    EXPECT_EQ(MechanicConfig::ApplyAceCoopBonus(10), 11);
    Mechanics().AceSkinHelperCoefficient = 1.5f;
    // With 1.5, 5 becomes 7.5 and goes up to 8, while 3 becomes 4.5 and goes down to 4: a half
    // goes to the even neighbour.
    EXPECT_EQ(MechanicConfig::ApplyAceCoopBonus(5), 8);
    EXPECT_EQ(MechanicConfig::ApplyAceCoopBonus(3), 4);
}

TEST_F(BalanceConfigs, SpawnBonusesComeByPointTypeElseFromTheMode) {
    ModeConfig mode;
    mode.PlayerResurectEffects = std::vector<EffectConfigLink>{EffectConfigLink(ConfigId<EffectConfig>(5))};
    ModePointConfig boss;
    boss.PointType = ModePointType::Boss;
    // No entry exists for the point type yet, so the mode answers, and it has no bonuses. Its
    // effects are found in the next call, where false selects the resurrection lists.
    EXPECT_FALSE(Mechanics().GetPlayerBonuses(mode, boss, true));
    EXPECT_EQ(Mechanics().GetPlayerEffects(mode, boss, false)->at(0).ConfigId(), 5u);

    auto entry = Make<PlayerBonusEffectByModePointType>();
    entry->Type = ModePointType::Boss;
    entry->PlayerBonuses = std::vector<BonusConfigLink>{BonusConfigLink(ConfigId<BonusConfig>(8))};
    // From here on the entry for Boss answers in place of the mode, and the null before it is
    // skipped.
    Mechanics().EffectConfigs = {nullptr, entry};
    EXPECT_EQ(Mechanics().GetPlayerBonuses(mode, boss, true)->at(0).ConfigId(), 8u);
    EXPECT_FALSE(Mechanics().GetPlayerEffects(mode, boss, false)) << "the entry's own null list wins";

    EXPECT_FALSE(Mechanics().GetAdditionalPlayerBonuses(ModeGameplayType::Story, true));
    auto story = Make<PlayerBonusEffectByGameplayType>();
    story->Type = ModeGameplayType::Story;
    // The list is empty but present, so the lookup below returns a list, while the lists left null
    // return none.
    story->PlayerResurectBonuses = std::vector<BonusConfigLink>{};
    Mechanics().AdditionalGameplayBonusesAndEffects = {story};
    EXPECT_TRUE(Mechanics().GetAdditionalPlayerBonuses(ModeGameplayType::Story, false));
    EXPECT_FALSE(Mechanics().GetAdditionalPlayerEffects(ModeGameplayType::Story, true));
    EXPECT_FALSE(Mechanics().GetAdditionalPlayerBonuses(ModeGameplayType::TeamUp, false));

    // The type leads the entry's stream, before the four lists.
    FastBufferWriter writer;
    // The stream starts with true for a pointer that is set, then the type as a number, 300 for
    // Story. The first two lists are null and have no count; the third is the empty one, with a
    // count of 0.
    WriteValue(writer, TypeOf<Ptr<PlayerBonusEffectByGameplayType>>(), &story);
    const Bytes bytes = writer.ToArray();
    FastBufferReader reader(bytes);
    EXPECT_TRUE(reader.ReadBool());
    EXPECT_EQ(reader.ReadInt32(), 300);
    EXPECT_EQ(reader.ReadCount(), std::nullopt);
    EXPECT_EQ(reader.ReadCount(), std::nullopt);
    EXPECT_EQ(reader.ReadCount(), 0u);
}

TEST_F(BalanceConfigs, StarRewardsAreFoundByChapterFirstOneFirst) {
    const auto reward = [](int32_t chapter, std::string title) {
        auto star = Make<StarRewardConfig>();
        star->Chapter = chapter;
        star->Title = std::move(title);
        return star;
    };
    // Two rewards share chapter 2, and the earlier one is returned. The null in front of them is
    // passed over, and a chapter that no reward has gives null.
    Mechanics().StarRewards = {reward(1, "first"), nullptr, reward(2, "second"), reward(2, "third")};
    EXPECT_EQ(Mechanics().GetStarReward(2)->Title, "second");
    EXPECT_FALSE(Mechanics().GetStarReward(3));
}

} // namespace
} // namespace corvane

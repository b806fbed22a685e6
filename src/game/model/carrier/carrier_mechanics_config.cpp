/*
 * Binds the carrier's tuning records to their field names and answers lookups on them by gameplay
 * type, core level or turret level. The lookups pass over list entries without a value and, when
 * nothing matches, fall back to the default pickups, a time of zero, untouched stats, a multiplier
 * of one or a null reward. GetTurretsMult interpolates between rows, which must be sorted by
 * rising level. WreckagePrice::Draw stands apart and splits a count into combined and single
 * pieces.
 */
#include "game/model/carrier/carrier_mechanics_config.h"

#include "base/fields/fields.h"
#include "base/format.h"
#include "game/ground/app/container/app_container_holder.h"
#include "game/ground/connection/protocol/record.h"
#include "game/model/carrier/i_turret_manager.h"
#include "game/model/carrier/platforms/platform_stats_config.h"
#include "game/model/economy/rewards/reward_kinds.h"

namespace corvane {

void AbilityItem::Describe(Fields<AbilityItem>& f) {
    f("MinCoreLevel", &AbilityItem::MinCoreLevel);
    f("TurretAbility", &AbilityItem::TurretAbility);
}

// The labels differ from the members: MaxCoreLevel shows Level, and StarCount shows MinStarCount.
std::string CoreLevel::ToString() const {
    return Args("MaxCoreLevel: {0}, StarCount: {1}, Chapter: {2}", Level, MinStarCount, Chapter);
}

void CoreLevel::Describe(Fields<CoreLevel>& f) {
    f("Level", &CoreLevel::Level);
    f("MinProgress", &CoreLevel::MinProgress);
    f("MinStarCount", &CoreLevel::MinStarCount);
    f("Chapter", &CoreLevel::Chapter);
    f("GeneratorQuestReward", &CoreLevel::GeneratorQuestReward);
}

// CoreLevel is the threshold from which GetCoreEffectTurretStats applies these stats; the level
// itself is included.
void EffectTurretStatsItem::Describe(Fields<EffectTurretStatsItem>& f) {
    f("CoreLevel", &EffectTurretStatsItem::CoreLevel);
    f("TurretStats", &EffectTurretStatsItem::TurretStats);
}

// The band includes MinLevel and excludes MaxLevel, as CurrentGeneratedReward reads it.
void CoreRewardGenerator::Describe(Fields<CoreRewardGenerator>& f) {
    f("MaxLevel", &CoreRewardGenerator::MaxLevel);
    f("MinLevel", &CoreRewardGenerator::MinLevel);
    f("Reward", &CoreRewardGenerator::Reward);
}

void SafeConfig::Describe(Fields<SafeConfig>& f) {
    f("GoldRobberyLimit", &SafeConfig::GoldRobberyLimit);
    f("ProtectedGold", &SafeConfig::ProtectedGold);
    f("ProtectedTechPoints", &SafeConfig::ProtectedTechPoints);
    f("TechPointsRobberyLimit", &SafeConfig::TechPointsRobberyLimit);
}

// Returns the combined pieces first and the singles left over second. With CombineCount 5 and
// MinCombineCount 7, a count of 7 stays at 0 and 7, 8 gives 1 and 3, and 10 gives 2 and 0. Either
// way, combined times CombineCount plus the singles equals the count.
WreckagePrice::Drawing WreckagePrice::Draw(int32_t count) const {
    if (count <= MinCombineCount)
        return {0, count};
    // With a CombineCount of zero nothing is combined, and the line below then leaves the full
    // count as singles.
    const int32_t combined = CombineCount == 0 ? 0 : count / CombineCount;
    return {combined, count - CombineCount * combined};
}

void WreckagePrice::Describe(Fields<WreckagePrice>& f) {
    f("CombineCount", &WreckagePrice::CombineCount);
    f("CombinePrefab", &WreckagePrice::CombinePrefab);
    f("Currency", &WreckagePrice::Currency);
    f("MaxRangeCost", &WreckagePrice::MaxRangeCost);
    f("MinCombineCount", &WreckagePrice::MinCombineCount);
    f("MinRangeCost", &WreckagePrice::MinRangeCost);
    f("PremiumCurrency", &WreckagePrice::PremiumCurrency);
    f("PremiumMaxRangeCost", &WreckagePrice::PremiumMaxRangeCost);
    f("PremiumMinRangeCost", &WreckagePrice::PremiumMinRangeCost);
    f("SmallPrefab", &WreckagePrice::SmallPrefab);
    f("Type", &WreckagePrice::Type);
}

using Config = CarrierMechanicsConfig;

void Config::CoreRewardsEntry::Describe(Fields<CoreRewardsEntry>& f) {
    f("CoreLevel", &CoreRewardsEntry::CoreLevel);
    f("FakeRewards", &CoreRewardsEntry::FakeRewards);
    f("Rewards", &CoreRewardsEntry::Rewards);
}

void Config::FakeCarrierPlayer::Describe(Fields<FakeCarrierPlayer>& f) {
    f("Carriers", &FakeCarrierPlayer::Carriers);
    f("CoreLevel", &FakeCarrierPlayer::CoreLevel);
}

void Config::GameplayTypeSettings::Describe(Fields<GameplayTypeSettings>& f) {
    f("GameplayType", &GameplayTypeSettings::GameplayType);
    f("Pickups", &GameplayTypeSettings::Pickups);
    f("PlatformTime", &GameplayTypeSettings::PlatformTime);
}

void Config::PlatformUIDeviceInfo::Describe(Fields<PlatformUIDeviceInfo>& f) {
    f("Icon", &PlatformUIDeviceInfo::Icon);
    f("Obstacles", &PlatformUIDeviceInfo::Obstacles);
}

void Config::CarrierStageParam::Describe(Fields<CarrierStageParam>& f) {
    f("Stage", &CarrierStageParam::Stage);
    f("Time", &CarrierStageParam::Time);
}

void Config::TurretRank::Describe(Fields<TurretRank>& f) {
    f("MaxLevel", &TurretRank::MaxLevel);
    f("MinLevel", &TurretRank::MinLevel);
    f("Rank", &TurretRank::Rank);
}

// One row of the tables that GetTurretsMult reads: the multiplier that holds exactly at this
// level.
void Config::TurretsMultEntry::Describe(Fields<TurretsMultEntry>& f) {
    f("Level", &TurretsMultEntry::Level);
    f("Mult", &TurretsMultEntry::Mult);
}

// The first entry for the gameplay type wins. If that entry has no pickups the result is empty;
// the default list is used only when no entry matches. The list is returned by reference, so a
// caller that keeps it beyond the config's life needs a copy.
const std::vector<CollectableMakerLink>& Config::GetCurrentPickups(ModeGameplayType gameplayType) const {
    for (const std::optional<GameplayTypeSettings>& settings : OrEmpty(gameplayTypeSettingses))
        if (settings && settings->GameplayType == gameplayType)
            return OrEmpty(settings->Pickups);
    return OrEmpty(DefaultReactorPickup);
}

// Zero means either that no entry matches or that the matching one says zero; the caller cannot
// tell them apart.
int32_t Config::GetCurrentPlatformTime(ModeGameplayType gameplayType) const {
    for (const std::optional<GameplayTypeSettings>& settings : OrEmpty(gameplayTypeSettingses))
        if (settings && settings->GameplayType == gameplayType)
            return settings->PlatformTime;
    return 0;
}

// The items add up instead of replacing one another: at core level 5, items with thresholds 1, 3
// and 8 apply the first two, in list order. ApplyStats decides how each one changes the stats.
TurretStats Config::GetCoreEffectTurretStats(int32_t coreLevel) const {
    corvane::TurretStats stats;
    for (const std::optional<EffectTurretStatsItem>& item : OrEmpty(EffectTurretStats))
        if (item && item->TurretStats && item->CoreLevel <= coreLevel)
            PlatformStatsConfig::ApplyStats(stats, *item->TurretStats);
    return stats;
}

// Gives the multiplier for a level: the value of the nearest end row outside the table, a straight
// line between neighbouring rows inside it, and 1 when there are no rows.
float Config::GetTurretsMult(const Records<TurretsMultEntry>& entries, int32_t level) {
    // Holds pointers into the caller's entries, so that rows without a value drop out and
    // neighbours in this table are both real rows.
    std::vector<const TurretsMultEntry*> table;
    for (const std::optional<TurretsMultEntry>& entry : OrEmpty(entries))
        if (entry)
            table.push_back(&*entry);
    if (table.empty())
        return 1;
    // The first and last rows are taken as the lowest and highest levels, so the rows must be
    // sorted by Level; nothing here sorts them.
    if (table.size() == 1 || level <= table.front()->Level)
        return table.front()->Mult;
    if (level >= table.back()->Level)
        return table.back()->Mult;
    for (size_t i = 0; i + 1 < table.size(); ++i) {
        const TurretsMultEntry& low = *table[i];
        const TurretsMultEntry& high = *table[i + 1];
        // Both ends are included, so a level that equals an inner row is met by the pair ending
        // there and gets that row's Mult. In a sorted table this also keeps two rows of equal
        // Level from dividing by zero, because an earlier pair or an end check answers first.
        if (low.Level <= level && level <= high.Level) {
            // In this order, in single precision, so that every client gets the same figure.
            const float gain = (high.Mult - low.Mult) * static_cast<float>(level - low.Level);
            // With rows of level 10 at 1.0 and level 20 at 2.0, level 15 has a gain of 1.0 times
            // 5, divided by 10, so the result is 1.5.
            return low.Mult + gain / static_cast<float>(high.Level - low.Level);
        }
    }
    // A sorted table does not get here, since a level between its ends lies within some pair.
    return 1;
}

// A level on the border belongs to the upper band: with bands 1 to 5 and 5 to 10, level 5 takes
// the second. Level 10 is outside both and gives null. Where bands overlap, the earlier one in the
// list wins.
Ptr<RewardLoot> Config::CurrentGeneratedReward(int32_t coreLevel) const {
    for (const std::optional<CoreRewardGenerator>& band : OrEmpty(GeneratedRewards))
        if (band && band->MinLevel <= coreLevel && coreLevel < band->MaxLevel)
            return band->Reward.Load();
    return nullptr;
}

// Without a turret manager the level counts as 0, which finds a reward only if some band starts at
// 0 or below.
Ptr<RewardLoot> Config::CurrentGeneratedReward() const {
    const Ref<ITurretManager> turrets = AppContainerHolder::GetOptional<ITurretManager>();
    return CurrentGeneratedReward(turrets ? turrets->CoreLevel() : 0);
}

// Each string is bound to its member separately, so an unusual spelling such as
// MiddleTurretHitpoins is part of the key, and tidying the string would change the key.
void Config::Describe(Fields<CarrierMechanicsConfig>& f) {
    f.With(ConfigTypeId{2610});
    f("AbilityList", &Config::AbilityList);
    f("AttackLogHistorySize", &Config::AttackLogHistorySize);
    f("AwaitRevengeTime", &Config::AwaitRevengeTime);
    f("BattleshipRewardPrefabs", &Config::BattleshipRewardPrefabs);
    f("CoreLevels", &Config::CoreLevels);
    f("CoreRewards", &Config::CoreRewards);
    f("DefaultReactorPickup", &Config::DefaultReactorPickup);
    f("DefaultStageShopItems", &Config::DefaultStageShopItems);
    f("DefenceLogHistorySize", &Config::DefenceLogHistorySize);
    f("EffectTurretStats", &Config::EffectTurretStats);
    f("FakePlayers", &Config::FakePlayers);
    f("FakeTurrets", &Config::FakeTurrets);
    f("gameplayTypeSettingses", &Config::gameplayTypeSettingses);
    f("GearScoreEffectTurretStats", &Config::GearScoreEffectTurretStats);
    f("GeneratedRewards", &Config::GeneratedRewards);
    // Sets the length of the stage lists in both CarrierManager and CarrierDraft, and the range of
    // slots that the draft accepts.
    f("MaxStageCount", &Config::MaxStageCount);
    f("MinPlayersInBucketToLevelCalc", &Config::MinPlayersInBucketToLevelCalc);
    f("PlatformSellCurrency", &Config::PlatformSellCurrency);
    f("PlatformUiDevices", &Config::PlatformUiDevices);
    f("PlatformUpgradeInfo", &Config::PlatformUpgradeInfo);
    f("PlatformRecycleMaxCount", &Config::PlatformRecycleMaxCount);
    f("PremiumStageItems", &Config::PremiumStageItems);
    f("RandomPlatform", &Config::RandomPlatform);
    f("RatingIcon", &Config::RatingIcon);
    f("RevengeRewardCoefficient", &Config::RevengeRewardCoefficient);
    // CarrierManager::CoreRewardsCount never returns more than this, however long the rewards have
    // been piling up.
    f("RewardGenerateMaxCount", &Config::RewardGenerateMaxCount);
    // Seconds for one core reward; at zero or below, CoreRewardsCount reports none.
    f("RewardGenerateTimeout", &Config::RewardGenerateTimeout);
    f("SafeCapacityByLabLevel", &Config::SafeCapacityByLabLevel);
    f("SafeInfoByCoreLevel", &Config::SafeInfoByCoreLevel);
    f("StageParams", &Config::StageParams);
    f("TechPointsGenerated", &Config::TechPointsGenerated);
    f("ThirdStageShopItems", &Config::ThirdStageShopItems);
    f("TurretClassConfigs", &Config::TurretClassConfigs);
    f("TurretDestroyPrefab", &Config::TurretDestroyPrefab);
    f("TurretRanks", &Config::TurretRanks);
    f("TurretsDamage", &Config::TurretsDamage);
    f("TurretsHp", &Config::TurretsHp);
    f("TurretsList", &Config::TurretsList);
    f("WreckageLogHistorySize", &Config::WreckageLogHistorySize);
    f("WreckagePrices", &Config::WreckagePrices);
    f("MiddleTurretHitpoins", &Config::MiddleTurretHitpoins);
    f("MiddleTurretDamage", &Config::MiddleTurretDamage);
}

namespace {
// Lists each type described above, the nested records included; a new record type belongs here as
// well as in a Describe of its own.
const Registered<AbilityItem, CoreLevel, EffectTurretStatsItem, CoreRewardGenerator, SafeConfig, WreckagePrice,
                 Config::CoreRewardsEntry, Config::FakeCarrierPlayer, Config::GameplayTypeSettings,
                 Config::PlatformUIDeviceInfo, Config::CarrierStageParam, Config::TurretRank, Config::TurretsMultEntry,
                 CarrierMechanicsConfig>
    registered;
}

} // namespace corvane

/*
 * Works out what a platform is worth from its configs: energy, gear score hit points, device icons
 * and the modifiers its turrets get. The modifiers start from the base stats; the class bonus is
 * added when the turret's class and the installed counts allow it, and its damage part grows with
 * the energy level. The gains per level come from the carrier config, so the same platform gets
 * none while that config has no upgrade info. Two results are built on first use and kept in
 * mutable members, so the fields they read must be filled before the first query.
 */
#include "game/carrier/platform_config.h"

#include "base/fields/fields.h"
#include "base/log.h"
#include "game/carrier/carrier_mechanics_config.h"
#include "game/server/protocol/record.h"
#include "game/ui/framework/ui_prefab_config.h"
#include "game/ui/framework/unislot_data.h"

#include <algorithm>
#include <unordered_map>

namespace corvane {
namespace {

// The pointer leads into the carrier config and does not keep it alive, so callers use it at once
// and do not store it. Null stands both for no config and for a config without upgrade info.
const PlatformUpgradeInfo* UpgradeInfo() {
    const Ptr<CarrierMechanicsConfig> config = CarrierMechanicsConfig::Instance();
    return config && config->PlatformUpgradeInfo ? &*config->PlatformUpgradeInfo : nullptr;
}

// Compares the ids of the two links, so neither class config has to be loaded for the test.
bool SameClass(const TurretConfig& turret, const TurretClassConfigLink& turretClass) {
    return turret.TurretClass.Id() == turretClass.Id();
}

} // namespace

// Geometry.

float GearScoreDeviceItem::GetHitPoints(int32_t coreLevel, float platformBonusHp) const {
    // With core hit points 500, base 100, bonus multiplier 0.5, a platform bonus of 200 and
    // multiplier 1.5 this gives 1.5 * (500 + (100 + 100)) = 1050. At an unlisted core level the
    // core part is 0 and the rest still counts: 300.
    return HitpointsMultiplier * (GetCoreHitpoints(coreLevel) + (HitpointsBase + PlatformBonusMultiplier * platformBonusHp));
}

float GearScoreDeviceItem::GetCoreHitpoints(int32_t coreLevel) const {
    // Built by the first query; later changes to CoreHitpointsItem are not seen.
    if (!_coreHitPointsCache)
        CreateCoreHitPointsCache();
    const auto found = _coreHitPointsCache->find(coreLevel);
    return found == _coreHitPointsCache->end() ? 0.0f : found->second;
}

void GearScoreDeviceItem::CreateCoreHitPointsCache() const {
    std::map<int32_t, float> cache;
    // When a core level is listed twice, the later entry replaces the earlier one.
    for (const std::optional<DeviceCoreHitpointsItem>& item : OrEmpty(CoreHitpointsItem))
        if (item)
            cache[item->CoreLevel] = item->Hitpoints;
    // An empty list still sets the optional, so the build is not repeated for a device without
    // core hit points.
    _coreHitPointsCache = std::move(cache);
}

int32_t PlatformConfig::CalcEnergy(const PlatformStatsConfig& statsConfig, int32_t level) const {
    const PlatformUpgradeInfo* upgrades = UpgradeInfo();
    // Without upgrade info the levels add nothing and the two capacities remain. With capacities
    // 100 and 20 and a gain of 10 a level, level 3 gives 150.
    const int32_t byLevel = upgrades ? upgrades->EnergyByLevel : 0;
    // Wraps like the server's 32-bit sum rather than overflowing.
    return static_cast<int32_t>(static_cast<uint32_t>(EnergyCapacity) + static_cast<uint32_t>(statsConfig.EnergyCapacity) +
                                static_cast<uint32_t>(level) * static_cast<uint32_t>(byLevel));
}

// Each device gets the full platform bonus and scales it by its own multiplier; the bonus is not
// shared out among them. Without devices the sum is 0.
float PlatformConfig::GetGearScoreHitpoints(int32_t coreLevel, float platformBonusHp) const {
    float sum = 0;
    for (const std::optional<GearScoreDeviceItem>& device : OrEmpty(GearScoreDevices))
        if (device)
            sum += device->GetHitPoints(coreLevel, platformBonusHp);
    return sum;
}

const std::vector<UiDeviceInfo>& PlatformConfig::UiDeviceInfos() const {
    if (_uiDeviceInfos)
        return *_uiDeviceInfos;
    std::vector<UiDeviceInfo> infos;
    if (const Ptr<CarrierMechanicsConfig> config = CarrierMechanicsConfig::Instance())
        for (const std::optional<CarrierMechanicsConfig::PlatformUIDeviceInfo>& entry : OrEmpty(config->PlatformUiDevices)) {
            if (!entry)
                continue;
            const auto& listed = OrEmpty(entry->Obstacles);
            // Counts the platform's devices, not the entry's: with devices a, b, a and an entry
            // that lists a, the count is 2. A device listed by two entries counts for both.
            const auto count = std::count_if(OrEmpty(Obstacles).begin(), OrEmpty(Obstacles).end(),
                                             [&listed](const ObstacleConfigLink& device) {
                                                 return std::find(listed.begin(), listed.end(), device) != listed.end();
                                             });
            // An entry that matches no device gets no icon, so the result can be shorter than the
            // carrier config's list.
            if (count > 0)
                infos.push_back({.Icon = entry->Icon, .Count = static_cast<int32_t>(count)});
        }
    _uiDeviceInfos = std::move(infos);
    return *_uiDeviceInfos;
}

// Makes a new object on each call, so a caller may change its slot without touching another's. The
// title is the same key for every platform, not the platform's own Title.
Ptr<UnislotData> PlatformConfig::GetSlotData() const {
    const auto slot = Make<UnislotData>();
    slot->SetIcon(RewardPlatformIcon);
    slot->Rank = Rank;
    slot->Title = "platform_reward_title";
    if (const Ptr<UIPrefabConfig> prefabs = UIPrefabConfig::Instance())
        slot->InfoPrefab = prefabs->PlatformPopupInfo;
    return slot;
}

// A negative index and a platform without a device list also give the empty link.
ObstacleConfigLink PlatformConfig::GetObstacleAtIndex(int32_t index) const {
    const auto& devices = OrEmpty(Obstacles);
    return index >= 0 && static_cast<size_t>(index) < devices.size() ? devices[static_cast<size_t>(index)]
                                                                       : ObstacleConfigLink();
}

// Stats.

void PlatformStatsConfig::ApplyStats(TurretStats& stats, const TurretStats& sourceStats) {
    // Multipliers are summed like the flat parts, not multiplied together: 0.1 and 0.2 make 0.3.
    // The order in which sources are applied therefore carries no meaning.
    stats.HitpointsAdd += sourceStats.HitpointsAdd;
    stats.HitpointsMul += sourceStats.HitpointsMul;
    stats.DamageAdd += sourceStats.DamageAdd;
    stats.DamageMull += sourceStats.DamageMull;
    stats.FireRateAdd += sourceStats.FireRateAdd;
    stats.FireRateMul += sourceStats.FireRateMul;
    stats.FireIntervalAdd += sourceStats.FireIntervalAdd;
    stats.FireIntervalMul += sourceStats.FireIntervalMul;
}

// `turret` decides whether the class matches, `turrets` whether enough are installed. The base
// stats do not depend on either, so a turret that misses the bonus still gets them.
TurretStats PlatformStatsConfig::CalcStats(const TurretConfig* turret, const std::vector<Ptr<TurretConfig>>& turrets,
                                           int32_t energyLevel, corvane::Rank rank) const {
    TurretStats stats;
    if (BaseStats)
        ApplyStats(stats, *BaseStats);
    ApplyBonus(turret, turrets, stats, energyLevel, rank);
    return stats;
}

// Both conditions must hold: the turret is of the bonus's class, and the minimum counts are met. A
// bonus without a class takes any turret, even null. With no ClassBonus at all the answer is true,
// so a caller that goes on to read the bonus has to check for it first.
bool PlatformStatsConfig::BonusAppliesTo(const TurretConfig* turret,
                                         const std::vector<Ptr<TurretConfig>>& turrets) const {
    // Without a bonus there is nothing to ask for and nothing to give.
    static const PlatformStatsBonus none;
    const PlatformStatsBonus& bonus = ClassBonus ? *ClassBonus : none;
    const bool ofClass = !bonus.TurretClass || (turret && SameClass(*turret, bonus.TurretClass));
    return ofClass && Validate(bonus.MinTurretsCount, turrets);
}

void PlatformStatsConfig::ApplyBonus(const TurretConfig* turret, const std::vector<Ptr<TurretConfig>>& turrets,
                                     TurretStats& stats, int32_t energyLevel, corvane::Rank rank) const {
    // Without a bonus the test passes, and GetClassBonusStats then hands back default stats to
    // add.
    if (BonusAppliesTo(turret, turrets))
        ApplyStats(stats, GetClassBonusStats(energyLevel, rank));
}

TurretStats PlatformStatsConfig::GetClassBonusStats(int32_t energyLevel, corvane::Rank rank) const {
    TurretStats stats;
    if (!ClassBonus || !ClassBonus->Stats)
        return stats;
    ApplyStats(stats, *ClassBonus->Stats);
    // Energy levels only strengthen a damage multiplier that is already there. A bonus with
    // DamageAdd alone stays the same at every level.
    if (ClassBonus->Stats->DamageMull > 0)
        ApplyBonusByLevel(stats, energyLevel, rank);
    return stats;
}

// Changes the stats passed in, which must already hold the bonus's own DamageMull, since the gain
// is added on top of it.
void PlatformStatsConfig::ApplyBonusByLevel(TurretStats& stats, int32_t energyLevel, corvane::Rank rank) {
    const PlatformUpgradeInfo* upgrades = UpgradeInfo();
    if (!upgrades)
        return;
    for (const std::optional<PlatformDamageMultiplierBuyRank>& entry : OrEmpty(upgrades->DamageMullByLevel))
        if (entry && entry->Rank == rank) {
            // Grows linearly: a bonus of 0.1 with a gain of 0.05 a level becomes 0.3 at level 4.
            // The first row of the rank ends the search, so a second row for it has no effect.
            stats.DamageMull += entry->DamageMullByLevel * static_cast<float>(energyLevel);
            return;
        }
}

// Looks at the counts only, not at which turret would receive the bonus. With no bonus there are
// no counts to miss, and the answer is true.
bool PlatformStatsConfig::Validate(const std::vector<Ptr<TurretConfig>>& installedTurrets) const {
    return Validate(ClassBonus ? ClassBonus->MinTurretsCount : std::nullopt, installedTurrets);
}

// Adds up the required count of each class, takes one off for each installed turret of it, and
// passes when no class has a positive remainder. Two A and one B required, with A, A, B installed,
// leaves 0 and 0 and passes; A, B, B leaves A at 1 and fails.
bool PlatformStatsConfig::Validate(const MinCounts& minTurrets,
                                   const std::vector<Ptr<TurretConfig>>& installedTurrets) const {
    if (!minTurrets || minTurrets->empty())
        return true;
    // Insertion order is not seen: the test only asks whether any sum is left.
    std::unordered_map<uint32_t, int64_t> needed;
    for (const std::optional<PlatformStatsEntry>& entry : *minTurrets) {
        if (!entry)
            continue;
        // An entry without a class is logged and dropped rather than failing the test, so it
        // cannot hold the bonus back.
        if (!entry->TurretClass) {
            Log::Info("TurretClass is empty in MinTurretsCount in {0}", ToString());
            continue;
        }
        // Entries for the same class add up: 2 and 1 require 3. The 64-bit sum keeps large counts
        // from overflowing.
        needed[entry->TurretClass.ConfigId()] += entry->MinCount;
    }
    // Null turrets are empty slots and meet no requirement. A surplus takes a class below zero,
    // which does not make up for a shortage in another.
    for (const Ptr<TurretConfig>& turret : installedTurrets)
        if (turret)
            if (const auto found = needed.find(turret->TurretClass.ConfigId()); found != needed.end())
                --found->second;
    return std::none_of(needed.begin(), needed.end(), [](const auto& sum) { return sum.second > 0; });
}

bool PlatformStatsConfig::HasHitPointsClassBonus(const TurretConfig* turret,
                                                 const std::vector<Ptr<TurretConfig>>& turrets) const {
    // The check for ClassBonus cannot be left to BonusAppliesTo, which answers true without one;
    // the lines below read through it.
    if (!ClassBonus || !BonusAppliesTo(turret, turrets) || !ClassBonus->Stats)
        return false;
    return ClassBonus->Stats->HitpointsMul > 0 || ClassBonus->Stats->HitpointsAdd > 0;
}

bool PlatformStatsConfig::HasDamageClassBonus(const TurretConfig* turret,
                                              const std::vector<Ptr<TurretConfig>>& turrets) const {
    if (!ClassBonus || !BonusAppliesTo(turret, turrets) || !ClassBonus->Stats)
        return false;
    // Tests the stats as configured, without the energy level. That gives the same answer, because
    // the gain of the levels needs a positive DamageMull to begin with. Fire rate modifiers do not
    // count as damage here.
    return ClassBonus->Stats->DamageMull > 0 || ClassBonus->Stats->DamageAdd > 0;
}

// Looks at one class and ignores whether the others are satisfied. With entries of 2 and 1 for the
// class, 3 are required: two installed give true, three give false. A class that is not listed
// requires 0 and gives false.
bool PlatformStatsConfig::TurretNeedToBonus(const std::vector<Ptr<TurretConfig>>& turrets,
                                            corvane::ConfigId<TurretClassConfig> turretClass) const {
    int64_t required = 0;
    if (ClassBonus)
        for (const std::optional<PlatformStatsEntry>& entry : OrEmpty(ClassBonus->MinTurretsCount))
            if (entry && entry->TurretClass.Id() == turretClass)
                required += entry->MinCount;
    const auto installed = std::count_if(turrets.begin(), turrets.end(), [turretClass](const Ptr<TurretConfig>& turret) {
        return turret && turret->TurretClass.Id() == turretClass;
    });
    // A negative sum is treated as no requirement.
    return installed < std::max<int64_t>(required, 0);
}

// Asks about the classes that are counted for the bonus, not the class that receives it. For a
// bonus to A that requires two B, B gives true and A gives false, unless A is listed as well.
bool PlatformStatsConfig::IsInfluencedBy(corvane::ConfigId<TurretClassConfig> turretClass) const {
    if (!ClassBonus)
        return false;
    const auto& entries = OrEmpty(ClassBonus->MinTurretsCount);
    return std::any_of(entries.begin(), entries.end(), [turretClass](const std::optional<PlatformStatsEntry>& entry) {
        return entry && entry->TurretClass.Id() == turretClass;
    });
}

// Provider.

namespace {

// Serves both tables of the provider, whose range types share the same three field names. The
// first match ends the search: with ranges 1 to 10 and 10 to 20, level 10 gets the first. If that
// range has no Resources the result is none, and later ranges are not tried.
template <class Range>
auto FirstContaining(const std::optional<std::vector<std::optional<Range>>>& ranges, int32_t level)
    -> decltype(Range::Resources) {
    for (const std::optional<Range>& range : OrEmpty(ranges))
        if (range && range->MinProgress <= level && level <= range->MaxProgress)
            return range->Resources;
    return std::nullopt;
}

} // namespace

std::optional<std::vector<PlatformConfigLinkSafe>> PlatformProvider::GetGeometries(int32_t level) const {
    return FirstContaining(Geometries, level);
}

// Searched apart from the geometries, so a level may have geometries and no stats, or the reverse.
std::optional<std::vector<PlatformStatsConfigLinkSafe>> PlatformProvider::GetStats(int32_t level) const {
    return FirstContaining(Stats, level);
}

// Upgrades.

const PlatformPriceItem* PlatformUpgradeInfo::FindPrice(corvane::Rank rank) const {
    // The result points into PriceItemTable and holds only as long as the table is unchanged.
    for (const std::optional<PlatformPriceItem>& item : OrEmpty(PriceItemTable))
        if (item && item->Rank == rank)
            return &*item;
    return nullptr;
}

// Taking the shortest list means that each row has a price for every step up to the result: lists
// of 5, 3 and 4 prices give 3. A row without UpgradePrices counts as an empty list and brings the
// result down to 0.
int32_t PlatformUpgradeInfo::MaxEnergyLevel() const {
    std::optional<size_t> shortest;
    for (const std::optional<PlatformPriceItem>& item : OrEmpty(PriceItemTable))
        if (item)
            shortest = std::min(shortest.value_or(SIZE_MAX), OrEmpty(item->UpgradePrices).size());
    return static_cast<int32_t>(shortest.value_or(0));
}

// Field lists.

void PlatformSlotEntry::Describe(Fields<PlatformSlotEntry>& f) {
    f("MaxEnergyConst", &PlatformSlotEntry::MaxEnergyConst);
    f("Turrets", &PlatformSlotEntry::Turrets);
    f("Tags", &PlatformSlotEntry::Tags);
    f("SecondaryTags", &PlatformSlotEntry::SecondaryTags);
}

void DeviceCoreHitpointsItem::Describe(Fields<DeviceCoreHitpointsItem>& f) {
    f("CoreLevel", &DeviceCoreHitpointsItem::CoreLevel);
    f("Hitpoints", &DeviceCoreHitpointsItem::Hitpoints);
}

void GearScoreDeviceItem::Describe(Fields<GearScoreDeviceItem>& f) {
    // The hit points cache is left out, since it is derived from CoreHitpointsItem.
    f("HitpointsBase", &GearScoreDeviceItem::HitpointsBase);
    f("PlatformBonusMultiplier", &GearScoreDeviceItem::PlatformBonusMultiplier);
    f("HitpointsMultiplier", &GearScoreDeviceItem::HitpointsMultiplier);
    f("CoreHitpointsItem", &GearScoreDeviceItem::CoreHitpointsItem);
}

void PlatformConfig::Describe(Fields<PlatformConfig>& f) {
    // The configs in their own right state a type id here; the structs held inside them do not.
    f.With(ConfigTypeId{2620});
    f("Title", &PlatformConfig::Title);
    f("Description", &PlatformConfig::Description);
    f("Icon", &PlatformConfig::Icon);
    f("Prefab", &PlatformConfig::Prefab);
    f("EnergyCapacity", &PlatformConfig::EnergyCapacity);
    f("TurretsCount", &PlatformConfig::TurretsCount);
    f("Slots", &PlatformConfig::Slots);
    f("Obstacles", &PlatformConfig::Obstacles);
    f("RewardPlatformIcon", &PlatformConfig::RewardPlatformIcon);
    f("Rank", &PlatformConfig::Rank);
    f("DestroyVisual", &PlatformConfig::DestroyVisual);
    f("GearScoreDevices", &PlatformConfig::GearScoreDevices);
    f("GearScoreDevicesDps", &PlatformConfig::GearScoreDevicesDps);
}

void PlatformStatsEntry::Describe(Fields<PlatformStatsEntry>& f) {
    f("TurretClass", &PlatformStatsEntry::TurretClass);
    f("MinCount", &PlatformStatsEntry::MinCount);
}

void PlatformStatsBonus::Describe(Fields<PlatformStatsBonus>& f) {
    // This class receives the bonus; those in MinTurretsCount are the ones to be installed, and
    // the two may differ.
    f("TurretClass", &PlatformStatsBonus::TurretClass);
    f("MinTurretsCount", &PlatformStatsBonus::MinTurretsCount);
    f("Stats", &PlatformStatsBonus::Stats);
}

void PlatformStatsConfig::LevelByRank::Describe(Fields<LevelByRank>& f) {
    f("Level", &LevelByRank::Level);
    f("Rank", &LevelByRank::Rank);
}

void PlatformStatsConfig::Describe(Fields<PlatformStatsConfig>& f) {
    f.With(ConfigTypeId{2622});
    f("EnergyCapacity", &PlatformStatsConfig::EnergyCapacity);
    f("PriceValue", &PlatformStatsConfig::PriceValue);
    f("BaseStats", &PlatformStatsConfig::BaseStats);
    f("ClassBonus", &PlatformStatsConfig::ClassBonus);
    f("ObstacleLevelOffset", &PlatformStatsConfig::ObstacleLevelOffset);
    f("LevelsByRankInfo", &PlatformStatsConfig::LevelsByRankInfo);
}

void PlatformProviderGeometry::Describe(Fields<PlatformProviderGeometry>& f) {
    // FirstContaining reads these three members by name from both range types, so a rename here
    // must be made in PlatformProviderStats too.
    f("MinProgress", &PlatformProviderGeometry::MinProgress);
    f("MaxProgress", &PlatformProviderGeometry::MaxProgress);
    f("Resources", &PlatformProviderGeometry::Resources);
}

void PlatformProviderStats::Describe(Fields<PlatformProviderStats>& f) {
    f("MinProgress", &PlatformProviderStats::MinProgress);
    f("MaxProgress", &PlatformProviderStats::MaxProgress);
    f("Resources", &PlatformProviderStats::Resources);
}

void PlatformProvider::Describe(Fields<PlatformProvider>& f) {
    f.With(ConfigTypeId{2621});
    f("Geometries", &PlatformProvider::Geometries);
    f("Stats", &PlatformProvider::Stats);
    f("LevelOffset", &PlatformProvider::LevelOffset);
}

void PlatformDamageMultiplierBuyRank::Describe(Fields<PlatformDamageMultiplierBuyRank>& f) {
    f("Rank", &PlatformDamageMultiplierBuyRank::Rank);
    f("DamageMullByLevel", &PlatformDamageMultiplierBuyRank::DamageMullByLevel);
}

void PlatformPriceItem::Describe(Fields<PlatformPriceItem>& f) {
    f("Rank", &PlatformPriceItem::Rank);
    f("SellPrice", &PlatformPriceItem::SellPrice);
    f("UpgradePrices", &PlatformPriceItem::UpgradePrices);
}

void PlatformUpgradeInfo::Describe(Fields<PlatformUpgradeInfo>& f) {
    // The energy gain is the same for all ranks, while the damage gain and the prices are looked
    // up by rank.
    f("EnergyByLevel", &PlatformUpgradeInfo::EnergyByLevel);
    f("DamageMullByLevel", &PlatformUpgradeInfo::DamageMullByLevel);
    f("PriceItemTable", &PlatformUpgradeInfo::PriceItemTable);
    f("UpgradeCurrency", &PlatformUpgradeInfo::UpgradeCurrency);
}

void Platform::Describe(Fields<Platform>& f) {
    // Within Platform these names mean its link members, not the config classes of the same name.
    f("PlatformConfig", &Platform::PlatformConfig);
    f("PlatformStatsConfig", &Platform::PlatformStatsConfig);
    f("TurretConfigs", &Platform::TurretConfigs);
}

namespace {
// Holds each type that has a field list above, the nested LevelByRank included; a type added to
// this file belongs here as well.
const Registered<PlatformSlotEntry, DeviceCoreHitpointsItem, GearScoreDeviceItem, PlatformConfig, PlatformStatsEntry,
                 PlatformStatsBonus, PlatformStatsConfig::LevelByRank, PlatformStatsConfig, PlatformProviderGeometry,
                 PlatformProviderStats, PlatformProvider, PlatformDamageMultiplierBuyRank, PlatformPriceItem,
                 PlatformUpgradeInfo, Platform>
    registered;
}

} // namespace corvane

/*
 * Computes what a platform's config implies, such as its energy, gear score hit points, device
 * icons and reward slot, and picks a provider's resources by level. Energy upgrades and the device
 * icon groups come from the shared CarrierMechanicsConfig, and the code copes with its absence.
 * Core hit points and device icons are built on first use and then kept, so later changes to their
 * sources are not seen. The field lists at the end tie the config data to these types.
 */
#include "game/model/carrier/platforms/platform_config.h"

#include "base/fields/fields.h"
#include "base/log.h"
#include "game/ground/connection/protocol/record.h"
#include "game/ground/windows/ui_prefab_config.h"
#include "game/ground/windows/unislot_data.h"
#include "game/model/carrier/carrier_mechanics_config.h"

#include <algorithm>
#include <unordered_map>

namespace corvane {
namespace {

// Null when the config or its upgrade part is absent. The pointer looks into the config itself, so
// use it at once rather than store it.
const PlatformUpgradeInfo* UpgradeInfo() {
    const Ptr<CarrierMechanicsConfig> config = CarrierMechanicsConfig::Instance();
    return config && config->PlatformUpgradeInfo ? &*config->PlatformUpgradeInfo : nullptr;
}

} // namespace

// Geometry.

float GearScoreDeviceItem::GetHitPoints(int32_t coreLevel, float platformBonusHp) const {
    // With a multiplier of 2, core hit points of 100, a base of 50 and half of a platform bonus of
    // 40, this gives 2 * (100 + (50 + 20)) = 340.
    return HitpointsMultiplier *
           (GetCoreHitpoints(coreLevel) + (HitpointsBase + PlatformBonusMultiplier * platformBonusHp));
}

float GearScoreDeviceItem::GetCoreHitpoints(int32_t coreLevel) const {
    if (!_coreHitPointsCache)
        CreateCoreHitPointsCache();
    // Only an exact level matches, with no fallback to a lower one; an unlisted level adds 0,
    // which leaves the base and the bonus.
    const auto found = _coreHitPointsCache->find(coreLevel);
    return found == _coreHitPointsCache->end() ? 0.0f : found->second;
}

void GearScoreDeviceItem::CreateCoreHitPointsCache() const {
    std::map<int32_t, float> cache;
    // Empty entries are skipped, and of two entries for the same level the later one wins.
    for (const std::optional<DeviceCoreHitpointsItem>& item : OrEmpty(CoreHitpointsItem))
        if (item)
            cache[item->CoreLevel] = item->Hitpoints;
    // Set even when the map is empty, so a device without entries does not rebuild it on each
    // call.
    _coreHitPointsCache = std::move(cache);
}

// Capacities of 10 and 5 at level 3 with 2 a level give 10 + 5 + 3 * 2 = 21. Without upgrade info
// the level adds nothing.
int32_t PlatformConfig::CalcEnergy(const PlatformStatsConfig& statsConfig, int32_t level) const {
    const PlatformUpgradeInfo* upgrades = UpgradeInfo();
    const int32_t byLevel = upgrades ? upgrades->EnergyByLevel : 0;
    // Wraps like the server's 32-bit sum rather than overflowing.
    return static_cast<int32_t>(static_cast<uint32_t>(EnergyCapacity) +
                                static_cast<uint32_t>(statsConfig.EnergyCapacity) +
                                static_cast<uint32_t>(level) * static_cast<uint32_t>(byLevel));
}

// Each device gets the whole platform bonus and scales it by its own multiplier; the bonus is not
// shared out among them.
float PlatformConfig::GetGearScoreHitpoints(int32_t coreLevel, float platformBonusHp) const {
    float sum = 0;
    for (const std::optional<GearScoreDeviceItem>& device : OrEmpty(GearScoreDevices))
        if (device)
            sum += device->GetHitPoints(coreLevel, platformBonusHp);
    return sum;
}

// The first call must come after the mechanics config is loaded, because the list built then is
// kept even if it is empty. The reference points into this config's cache.
const std::vector<UiDeviceInfo>& PlatformConfig::UiDeviceInfos() const {
    if (_uiDeviceInfos)
        return *_uiDeviceInfos;
    std::vector<UiDeviceInfo> infos;
    if (const Ptr<CarrierMechanicsConfig> config = CarrierMechanicsConfig::Instance())
        for (const std::optional<CarrierMechanicsConfig::PlatformUIDeviceInfo>& entry :
             OrEmpty(config->PlatformUiDevices)) {
            if (!entry)
                continue;
            const auto& listed = OrEmpty(entry->Obstacles);
            // Counts this platform's devices, repeats included: devices A, A, B against an entry
            // that lists A and C give 2. A device listed by two entries counts in both. Begin and
            // end come from separate OrEmpty calls, which therefore have to refer to the same
            // vector.
            const auto count = std::count_if(OrEmpty(Obstacles).begin(), OrEmpty(Obstacles).end(),
                                             [&listed](const ObstacleConfigLink& device) {
                                                 return std::find(listed.begin(), listed.end(), device) != listed.end();
                                             });
            // Groups that the platform has no device of get no icon; the others keep the order of
            // the mechanics config.
            if (count > 0)
                infos.push_back({.Icon = entry->Icon, .Count = static_cast<int32_t>(count)});
        }
    _uiDeviceInfos = std::move(infos);
    return *_uiDeviceInfos;
}

Ptr<UnislotData> PlatformConfig::GetSlotData() const {
    const auto slot = Make<UnislotData>();
    slot->SetIcon(RewardPlatformIcon);
    slot->Rank = Rank;
    slot->Title = "platform_reward_title";
    // Without the prefab config the slot still gets its icon, rank and title, and only the popup
    // is left unset.
    if (const Ptr<UIPrefabConfig> prefabs = UIPrefabConfig::Instance())
        slot->InfoPrefab = prefabs->PlatformPopupInfo;
    return slot;
}

ObstacleConfigLink PlatformConfig::GetObstacleAtIndex(int32_t index) const {
    const auto& devices = OrEmpty(Obstacles);
    // The sign is tested before the cast, which would turn a negative index into a huge one. An
    // index outside the list gives an empty link.
    return index >= 0 && static_cast<size_t>(index) < devices.size() ? devices[static_cast<size_t>(index)]
                                                                     : ObstacleConfigLink();
}

// Provider.

namespace {

// Both ends of a range count, and the first match wins: with ranges 1 to 5 and 5 to 9, level 5
// takes the first. A matching range without resources ends the search too, with an empty result.
template <class Range>
auto FirstContaining(const std::optional<std::vector<std::optional<Range>>>& ranges, int32_t level)
    -> decltype(Range::Resources) {
    for (const std::optional<Range>& range : OrEmpty(ranges))
        if (range && range->MinProgress <= level && level <= range->MaxProgress)
            return range->Resources;
    return std::nullopt;
}

} // namespace

// The level is compared as given; LevelOffset is not applied here.
std::optional<std::vector<PlatformConfigLinkSafe>> PlatformProvider::GetGeometries(int32_t level) const {
    return FirstContaining(Geometries, level);
}

std::optional<std::vector<PlatformStatsConfigLinkSafe>> PlatformProvider::GetStats(int32_t level) const {
    return FirstContaining(Stats, level);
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

// The core hit point cache is left out, as it is derived from CoreHitpointsItem.
void GearScoreDeviceItem::Describe(Fields<GearScoreDeviceItem>& f) {
    f("HitpointsBase", &GearScoreDeviceItem::HitpointsBase);
    f("PlatformBonusMultiplier", &GearScoreDeviceItem::PlatformBonusMultiplier);
    f("HitpointsMultiplier", &GearScoreDeviceItem::HitpointsMultiplier);
    f("CoreHitpointsItem", &GearScoreDeviceItem::CoreHitpointsItem);
}

void PlatformConfig::Describe(Fields<PlatformConfig>& f) {
    f.With(ConfigTypeId{120});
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

void PlatformProviderGeometry::Describe(Fields<PlatformProviderGeometry>& f) {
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
    f.With(ConfigTypeId{121});
    f("Geometries", &PlatformProvider::Geometries);
    f("Stats", &PlatformProvider::Stats);
    f("LevelOffset", &PlatformProvider::LevelOffset);
}

void Platform::Describe(Fields<Platform>& f) {
    f("PlatformConfig", &Platform::PlatformConfig);
    f("PlatformStatsConfig", &Platform::PlatformStatsConfig);
    f("TurretConfigs", &Platform::TurretConfigs);
}

namespace {
// Of these types only PlatformConfig and PlatformProvider set a type id in their lists.
const Registered<PlatformSlotEntry, DeviceCoreHitpointsItem, GearScoreDeviceItem, PlatformConfig,
                 PlatformProviderGeometry, PlatformProviderStats, PlatformProvider, Platform>
    registered;
}

} // namespace corvane

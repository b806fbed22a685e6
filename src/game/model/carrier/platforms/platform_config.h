#pragma once

#include "game/ground/connection/data/rank.h"
#include "game/ground/content/assets/asset_links.h"
#include "game/ground/content/configs/config_base.h"
#include "game/ground/content/configs/config_links.h"
#include "game/model/carrier/platforms/platform_stats_config.h"
#include "game/model/carrier/turrets/turret_config.h"

#include <map>
#include <optional>
#include <vector>

namespace corvane {

class UnislotData;

// What one turret slot of a geometry takes. Kept with the geometry; nothing in the client reads it.
struct PlatformSlotEntry {
    int32_t MaxEnergyConst = 0;
    std::optional<std::vector<TurretConfigLink>> Turrets;
    std::optional<std::vector<TurretTagConfigLink>> Tags;
    std::optional<std::vector<TurretTagConfigLink>> SecondaryTags;

    static void Describe(Fields<PlatformSlotEntry>& f);
};

struct DeviceCoreHitpointsItem {
    int32_t CoreLevel = 0;
    float Hitpoints = 0;

    static void Describe(Fields<DeviceCoreHitpointsItem>& f);
};

// How one device of a platform counts in the gear score.
class GearScoreDeviceItem final {
public:
    float HitpointsBase = 0;
    float PlatformBonusMultiplier = 0;
    float HitpointsMultiplier = 0;
    std::optional<std::vector<std::optional<DeviceCoreHitpointsItem>>> CoreHitpointsItem;

    // HitpointsMultiplier * (core hit points + HitpointsBase + PlatformBonusMultiplier * platformBonusHp).
    float GetHitPoints(int32_t coreLevel, float platformBonusHp) const;

    static void Describe(Fields<GearScoreDeviceItem>& f);

private:
    // Of the exact core level only; 0 between two listed levels.
    float GetCoreHitpoints(int32_t coreLevel) const;
    void CreateCoreHitPointsCache() const;

    mutable std::optional<std::map<int32_t, float>> _coreHitPointsCache;
};

// A device icon of the platform screens, with how many of the platform's devices it stands for.
struct UiDeviceInfo {
    SpriteLink Icon;
    int32_t Count = 0;
};

// A platform's geometry: its look, its turret slots, the devices on it, its rank and its base energy.
class PlatformConfig final : public ConfigBase {
public:
    std::string Title;
    std::string Description;
    SpriteLink Icon;
    SceneObjectLink Prefab;
    int32_t EnergyCapacity = 0;
    int32_t TurretsCount = 0;
    std::optional<std::vector<std::optional<PlatformSlotEntry>>> Slots;
    // By device slot index.
    std::optional<std::vector<ObstacleConfigLink>> Obstacles;
    SpriteLink RewardPlatformIcon;
    // Keys the energy prices, the sell price and the damage gain of an energy level.
    corvane::Rank Rank = corvane::Rank::C;
    // Shown in place of the platform while its stage lies destroyed.
    SceneObjectLink DestroyVisual;
    std::optional<std::vector<std::optional<GearScoreDeviceItem>>> GearScoreDevices;
    float GearScoreDevicesDps = 0;

    // The geometry's energy, the stats config's and the energy levels' gain.
    int32_t CalcEnergy(const PlatformStatsConfig& statsConfig, int32_t level) const;
    float GetGearScoreHitpoints(int32_t coreLevel, float platformBonusHp) const;
    // The device icons with their counts, in the order of the carrier config's list. Built once.
    const std::vector<UiDeviceInfo>& UiDeviceInfos() const;
    Ptr<UnislotData> GetSlotData() const;
    // Empty past the end.
    ObstacleConfigLink GetObstacleAtIndex(int32_t index) const;

    static void Describe(Fields<PlatformConfig>& f);

private:
    mutable std::optional<std::vector<UiDeviceInfo>> _uiDeviceInfos;
};

struct PlatformProviderGeometry {
    int32_t MinProgress = 0;
    int32_t MaxProgress = 0;
    std::optional<std::vector<PlatformConfigLinkSafe>> Resources;

    static void Describe(Fields<PlatformProviderGeometry>& f);
};

struct PlatformProviderStats {
    int32_t MinProgress = 0;
    int32_t MaxProgress = 0;
    std::optional<std::vector<PlatformStatsConfigLinkSafe>> Resources;

    static void Describe(Fields<PlatformProviderStats>& f);
};

// Which geometries and stats are offered at which progress. Both ends of a range are included.
class PlatformProvider final : public ConfigBase {
public:
    std::optional<std::vector<std::optional<PlatformProviderGeometry>>> Geometries;
    std::optional<std::vector<std::optional<PlatformProviderStats>>> Stats;
    int16_t LevelOffset = 0;

    // Of the first range that holds the level; none when no range does.
    std::optional<std::vector<PlatformConfigLinkSafe>> GetGeometries(int32_t level) const;
    std::optional<std::vector<PlatformStatsConfigLinkSafe>> GetStats(int32_t level) const;

    static void Describe(Fields<PlatformProvider>& f);
};

// One platform of a described carrier, by its configs.
struct Platform {
    PlatformConfigLinkSafe PlatformConfig;
    PlatformStatsConfigLinkSafe PlatformStatsConfig;
    std::optional<std::vector<TurretConfigLink>> TurretConfigs;

    static void Describe(Fields<Platform>& f);
};

struct PlatformsCountPoint {
    int32_t CoreLevel = 0;
    int32_t Count = 0;
};

} // namespace corvane

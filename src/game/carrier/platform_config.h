#pragma once

#include "game/carrier/turret_config.h"
#include "game/content/assets/asset_links.h"
#include "game/content/configs/config_base.h"
#include "game/content/configs/config_links.h"
#include "game/server/data/rank.h"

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

class PlatformStatsConfig;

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

struct PlatformStatsEntry {
    TurretClassConfigLink TurretClass;
    int32_t MinCount = 0;

    static void Describe(Fields<PlatformStatsEntry>& f);
};

// Extra modifiers for the turrets of one class (or all, with no class) while enough turrets of the listed classes
// are installed.
struct PlatformStatsBonus {
    TurretClassConfigLink TurretClass;
    std::optional<std::vector<std::optional<PlatformStatsEntry>>> MinTurretsCount;
    std::optional<TurretStats> Stats;

    static void Describe(Fields<PlatformStatsBonus>& f);
};

// A platform's stats: what it lays over its turrets, its extra energy and its class bonus.
class PlatformStatsConfig final : public ConfigBase {
public:
    struct LevelByRank {
        int16_t Level = 0;
        corvane::Rank Rank = corvane::Rank::C;

        static void Describe(Fields<LevelByRank>& f);
    };

    int32_t EnergyCapacity = 0;
    int32_t PriceValue = 0;
    // Its HitpointsAdd is also the platform's own hit points.
    std::optional<TurretStats> BaseStats;
    std::optional<PlatformStatsBonus> ClassBonus;
    int32_t ObstacleLevelOffset = 0;
    // The platform levels at which it is offered for a rank.
    std::optional<std::vector<std::optional<LevelByRank>>> LevelsByRankInfo;

    // What a turret on such a platform gets. `turrets` are the installed ones by slot, null for an empty slot.
    TurretStats CalcStats(const TurretConfig* turret, const std::vector<Ptr<TurretConfig>>& turrets,
                          int32_t energyLevel, corvane::Rank rank) const;
    // The class bonus, with the damage gain of the energy levels when the bonus gives damage at all.
    TurretStats GetClassBonusStats(int32_t energyLevel, corvane::Rank rank) const;
    // Adds every modifier but the bullet speed's.
    static void ApplyStats(TurretStats& stats, const TurretStats& sourceStats);
    // Whether the installed turrets meet the bonus's minimum counts.
    bool Validate(const std::vector<Ptr<TurretConfig>>& installedTurrets) const;
    bool HasHitPointsClassBonus(const TurretConfig* turret, const std::vector<Ptr<TurretConfig>>& turrets) const;
    bool HasDamageClassBonus(const TurretConfig* turret, const std::vector<Ptr<TurretConfig>>& turrets) const;
    // Whether fewer turrets of the class are installed than the bonus asks for.
    bool TurretNeedToBonus(const std::vector<Ptr<TurretConfig>>& turrets,
                           corvane::ConfigId<TurretClassConfig> turretClass) const;
    bool IsInfluencedBy(corvane::ConfigId<TurretClassConfig> turretClass) const;

    static void Describe(Fields<PlatformStatsConfig>& f);

private:
    using MinCounts = std::optional<std::vector<std::optional<PlatformStatsEntry>>>;

    bool Validate(const MinCounts& minTurrets, const std::vector<Ptr<TurretConfig>>& installedTurrets) const;
    bool BonusAppliesTo(const TurretConfig* turret, const std::vector<Ptr<TurretConfig>>& turrets) const;
    void ApplyBonus(const TurretConfig* turret, const std::vector<Ptr<TurretConfig>>& turrets, TurretStats& stats,
                    int32_t energyLevel, corvane::Rank rank) const;
    static void ApplyBonusByLevel(TurretStats& stats, int32_t energyLevel, corvane::Rank rank);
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

struct PlatformDamageMultiplierBuyRank {
    corvane::Rank Rank = corvane::Rank::C;
    float DamageMullByLevel = 0;

    static void Describe(Fields<PlatformDamageMultiplierBuyRank>& f);
};

struct PlatformPriceItem {
    corvane::Rank Rank = corvane::Rank::C;
    int32_t SellPrice = 0;
    // Entry k raises a platform of the rank from energy level k to k + 1.
    std::optional<std::vector<int32_t>> UpgradePrices;

    static void Describe(Fields<PlatformPriceItem>& f);
};

// The energy levels of platforms: what each adds and costs, and what selling pays, by rank.
struct PlatformUpgradeInfo {
    int32_t EnergyByLevel = 0;
    std::optional<std::vector<std::optional<PlatformDamageMultiplierBuyRank>>> DamageMullByLevel;
    std::optional<std::vector<std::optional<PlatformPriceItem>>> PriceItemTable;
    CurrencyConfigLinkSafe UpgradeCurrency;

    // The first row of the rank, or null.
    const PlatformPriceItem* FindPrice(corvane::Rank rank) const;
    // The shortest price list over the table: the highest energy level. 0 without rows.
    int32_t MaxEnergyLevel() const;

    static void Describe(Fields<PlatformUpgradeInfo>& f);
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

#pragma once

#include "game/ground/connection/data/rank.h"
#include "game/ground/content/configs/config_base.h"
#include "game/model/carrier/platforms/platform_stats_bonus.h"
#include "game/model/carrier/turrets/turret_stats.h"

namespace corvane {

class TurretClassConfig;
class TurretConfig;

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

} // namespace corvane

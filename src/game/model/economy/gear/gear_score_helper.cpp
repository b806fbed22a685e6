/*
 * Works out gear scores for a player's ship preset and for an enemy carrier, and grades how hard
 * the carrier is for that player. On the carrier side, each platform whose configs load gets its
 * turrets' DPS and hit points summed and multiplied, and the platform scores are added up or
 * graded one by one. On the player's side, the base values of ship, technologies and mates are
 * summed first, and then every effect is computed from that sum. Nothing is kept between calls,
 * and without a mate or technology manager that part adds nothing.
 */
#include "game/model/economy/gear/gear_score_helper.h"

#include "base/log.h"
#include "base/numbers.h"
#include "game/ground/app/container/app_container_holder.h"
#include "game/ground/connection/data/carrier_descriptor.h"
#include "game/model/battle/ships/ship_preset.h"
#include "game/model/carrier/carrier_mechanics_config.h"
#include "game/model/carrier/platforms/platform_config.h"
#include "game/model/carrier/platforms/platform_stats_config.h"
#include "game/model/carrier/turrets/turret_config.h"
#include "game/model/economy/items/mates/i_mate_manager.h"
#include "game/model/economy/items/mates/mate_config.h"
#include "game/model/economy/items/mates/mate_data.h"
#include "game/model/economy/technologies/i_technology_manager.h"
#include "game/model/economy/technologies/technology_config.h"
#include "game/model/economy/technologies/technology_data.h"
#include "game/model/modes/i_mode_manager.h"

#include <cfloat>
#include <cmath>

namespace corvane::GearScoreHelper {
namespace {

// Null when no gear score config is held, so each caller tests the result and has its own
// fallback.
const GearScoreConfig* Config() {
    const Ptr<GearScoreConfig>& config = GearScoreConfig::Instance();
    return config.Get();
}

// The mates of the preset's drone slots that the mate manager knows, each once for each slot.
template <class F>
void ForEachMate(const ShipPreset& preset, F&& visit) {
    const Ref<IMateManager> mates = AppContainerHolder::GetOptional<IMateManager>();
    if (!mates)
        return;
    for (const Ptr<SlotData>& slot : *preset.Slots()) {
        if (!slot || slot->Config.Type != ItemSlotType::Mate || !slot->Item || !slot->Item->Config)
            continue;
        // Rank and level are read from the manager's record of the mate, so the slot's item serves
        // only to find it.
        if (const Ptr<MateData> mate = mates->Mate(*slot->Item->Config); mate && mate->Config)
            visit(*mate);
    }
}

// Passes each technology's config with its current value, which the callers use as the level for
// table lookups. Without a manager nothing is visited, and a caller's sum stays at zero.
template <class F>
void ForEachTechnology(F&& visit) {
    const Ref<ITechnologyManager> technologies = AppContainerHolder::GetOptional<ITechnologyManager>();
    if (!technologies)
        return;
    for (const Ptr<TechnologyData>& technology : technologies->Technologies())
        if (technology && technology->Config)
            visit(*technology->Config, technology->Value);
}

// The turret's stats on the platform, with the core's added term by term.
TurretStats TurretStatsOn(const PlatformStatsConfig& statsConfig, const TurretConfig& turret,
                          const std::vector<Ptr<TurretConfig>>& turrets, const TurretStats& coreStats,
                          int32_t energyLevel, Rank rank) {
    TurretStats stats = statsConfig.CalcStats(&turret, turrets, energyLevel, rank);
    // Multipliers are summed like the flat terms and not compounded: 0.2 from the platform and 0.1
    // from the core give 0.3.
    stats.HitpointsMul += coreStats.HitpointsMul;
    stats.HitpointsAdd += coreStats.HitpointsAdd;
    stats.DamageMull += coreStats.DamageMull;
    stats.DamageAdd += coreStats.DamageAdd;
    stats.FireRateMul += coreStats.FireRateMul;
    stats.FireRateAdd += coreStats.FireRateAdd;
    stats.FireIntervalMul += coreStats.FireIntervalMul;
    stats.FireIntervalAdd += coreStats.FireIntervalAdd;
    stats.BulletSpeedMul += coreStats.BulletSpeedMul;
    stats.BulletSpeedAdd += coreStats.BulletSpeedAdd;
    return stats;
}

// A platform that counts: present, with a valid geometry, and both its configs load.
struct CountingPlatform {
    Ptr<PlatformConfig> Platform;
    Ptr<PlatformStatsConfig> Stats;
    // Holds one entry for each turret id of the descriptor, with null where there is no turret, so
    // loops over it have to test each entry.
    std::vector<Ptr<TurretConfig>> Turrets;
    int32_t EnergyLevel = 0;
};

// The visitor gets a reference to a local that is gone after the call, so it must copy whatever it
// wants to keep.
template <class F>
void ForEachCountingPlatform(const CarrierDescriptor& carrier, F&& visit) {
    for (const PlatformDescriptor& descriptor : OrEmpty(carrier.Platforms)) {
        if (!descriptor.Geometry.Valid())
            continue;
        CountingPlatform platform{.Platform = ConfigId<PlatformConfig>(descriptor.Geometry.Id).Load(),
                                  .Stats = ConfigId<PlatformStatsConfig>(descriptor.Stats.Id).Load(),
                                  .EnergyLevel = descriptor.EnergyLevel};
        if (!platform.Platform || !platform.Stats)
            continue;
        // An invalid id gives no turret.
        for (const ResourceId turret : OrEmpty(descriptor.Turrets))
            platform.Turrets.push_back(turret.Valid() ? ConfigId<TurretConfig>(turret.Id).Load() : nullptr);
        visit(platform);
    }
}

} // namespace

// The level must match a row exactly; there is no nearest row or interpolation. The first match
// wins, and a row without stats counts as default stats.
TurretStats GetCoreEffectsStats(int32_t level) {
    const Ptr<CarrierMechanicsConfig>& carrier = CarrierMechanicsConfig::Instance();
    for (const std::optional<EffectTurretStatsItem>& row : OrEmpty(carrier->GearScoreEffectTurretStats))
        if (row && row->CoreLevel == level)
            return row->TurretStats.value_or(TurretStats());
    return TurretStats();
}

// With turret DPS switched off in the config, or with no config, the multiplier alone stands for
// the turret's DPS. It then weighs turrets against one another without reading their stats.
float CalcTurretDps(const PlatformStatsConfig& statsConfig, const TurretConfig& turretConfig,
                    const std::vector<Ptr<TurretConfig>>& turretConfigs, int32_t level, const TurretStats& coreStats,
                    int32_t energyLevel, Rank rank) {
    const float multiplier = GetTurretDpsMultiplier(turretConfig, level);
    const GearScoreConfig* config = Config();
    if (!config || !config->UseTurretDps)
        return multiplier;
    const TurretStats stats = TurretStatsOn(statsConfig, turretConfig, turretConfigs, coreStats, energyLevel, rank);
    return multiplier * turretConfig.CurrentDps(&stats, level, 0);
}

// Starts from the hit points in the turret's row for this exact core level, or from 0 without one,
// and applies the combined stats to them.
float CalcTurretHitpoints(const PlatformStatsConfig& statsConfig, const TurretConfig& turretConfig,
                          const std::vector<Ptr<TurretConfig>>& turretConfigs, int32_t level,
                          const TurretStats& coreStats, int32_t energyLevel, Rank rank) {
    const TurretStats stats = TurretStatsOn(statsConfig, turretConfig, turretConfigs, coreStats, energyLevel, rank);
    float base = 0;
    for (const std::optional<TurretHitpointsByLevel>& row : OrEmpty(turretConfig.GearScoreHitpointsByLevel))
        if (row && row->CoreLevel == level) {
            base = row->Hitpoints;
            break;
        }
    // Stats that lower hit points can bring a turret down to 0 but not below, so it cannot take
    // away from the sum of the other turrets.
    return std::max(0.0f, stats.Hitpoints(base));
}

// Gives the turrets' share alone, without the platform's own hit points that the gear score adds.
// The rank comes from the caller here, whereas CalcPlatformGearScore reads it from the platform
// config.
float CalcPlatformHitpoints(const PlatformStatsConfig& statsConfig, const std::vector<Ptr<TurretConfig>>& turretConfigs,
                            int32_t level, int32_t energyLevel, Rank rank) {
    const TurretStats core = GetCoreEffectsStats(level);
    float sum = 0;
    for (const Ptr<TurretConfig>& turret : turretConfigs)
        if (turret)
            sum += CalcTurretHitpoints(statsConfig, *turret, turretConfigs, level, core, energyLevel, rank);
    return sum;
}

float CalcPlatformGearScore(const PlatformConfig& platform, const PlatformStatsConfig& statsConfig,
                            const std::vector<Ptr<TurretConfig>>& turretConfigs, int32_t level, int32_t energyLevel) {
    // The core's stats depend on the level alone, so they are looked up once and shared by all
    // turrets of the platform.
    const TurretStats core = GetCoreEffectsStats(level);
    float dps = 0;
    float hitpoints = 0;
    for (const Ptr<TurretConfig>& turret : turretConfigs) {
        if (!turret)
            continue;
        // The whole turret list goes along with each turret, because the platform's stats for one
        // turret are calculated with the others in view.
        dps += CalcTurretDps(statsConfig, *turret, turretConfigs, level, core, energyLevel, platform.Rank);
        hitpoints += CalcTurretHitpoints(statsConfig, *turret, turretConfigs, level, core, energyLevel, platform.Rank);
    }
    const TurretStats base = statsConfig.BaseStats.value_or(TurretStats());
    // The platform's base hit points are its flat part scaled by one plus its multiplier: 100 with
    // a multiplier of 0.5 gives 150.
    const float own = platform.GetGearScoreHitpoints(level, base.HitpointsAdd * (base.HitpointsMul + 1));
    // With 300 hit points from turrets, 200 of its own, 40 turret DPS and 10 device DPS, the score
    // is 500 x 50 = 25000. As a product it is 0 for a platform without any DPS, however many hit
    // points it has.
    return (hitpoints + own) * (dps + platform.GearScoreDevicesDps);
}

int32_t GetCarrierGearScore(const CarrierDescriptor& carrierDescriptor) {
    float sum = 0;
    ForEachCountingPlatform(carrierDescriptor, [&](const CountingPlatform& platform) {
        // Platform scores stay fractional until the sum is complete. Three platforms of 0.4 make
        // 1.2 and round to 1, where rounding each one first would give 0.
        sum += CalcPlatformGearScore(*platform.Platform, *platform.Stats, platform.Turrets, carrierDescriptor.CoreLevel,
                                     platform.EnergyLevel);
    });
    return RoundToInt(sum);
}

PvPComplexity GetCarrierComplexity(float playerGearScore, const CarrierDescriptor* carrierDescriptor) {
    if (!carrierDescriptor) {
        Log::Error("No carrierDescriptor");
        return PvPComplexity::Easy;
    }
    // Indexed by the complexity's numeric value, which has to stay below 5. Entry 0 is counted but
    // not passed on, so those platforms do not weigh on the mean.
    std::array<int32_t, 5> counts{};
    ForEachCountingPlatform(*carrierDescriptor, [&](const CountingPlatform& platform) {
        const float enemy = CalcPlatformGearScore(*platform.Platform, *platform.Stats, platform.Turrets,
                                                  carrierDescriptor->CoreLevel, platform.EnergyLevel);
        ++counts[static_cast<size_t>(GetPlatformComplexity(playerGearScore, enemy))];
    });
    return GetCarrierComplexity(counts[1], counts[2], counts[3], counts[4]);
}

float GetShipBaseDps(int32_t shipLevel) {
    const GearScoreConfig* config = Config();
    if (!config || !config->ShipDpsTable || config->ShipDpsTable->empty())
        return 0;
    // A level without a row of its own takes the last row, so the table's order matters. With rows
    // for levels 1 to 30, level 35 gets the DPS of level 30, and so would a level missing in the
    // middle.
    for (const std::optional<ShipDpsItem>& row : *config->ShipDpsTable)
        if (row && row->Level == shipLevel)
            return row->Dps;
    const std::optional<ShipDpsItem>& last = config->ShipDpsTable->back();
    return last ? last->Dps : 0;
}

ParamValues CalcTechBaseStats() {
    ParamValues sum = ParamValues::Zero;
    ForEachTechnology(
        [&](const TechnologyConfig& config, int32_t level) { sum = sum + config.GetGearScoreParamValues(level); });
    return sum;
}

// Each technology brings its own table, and the row for its current level is applied to the base
// passed in. The base should be the finished sum of ship, technologies and mates, as
// GetPlayerStats passes it.
ParamValues CalcTechEffectsStats(const ParamValues& baseStats) {
    ParamValues sum = ParamValues::Zero;
    ForEachTechnology([&](const TechnologyConfig& config, int32_t level) {
        for (const std::optional<TechnologyEffectsStatByLevel>& row : OrEmpty(config.GearScoreEffectsStatsTable))
            if (row && row->Level == level) {
                sum = sum + row->Stats.Apply(baseStats);
                // At most one row counts for each technology, so a duplicate row for a level has
                // no effect.
                break;
            }
    });
    return sum;
}

ParamValues CalcMateBaseStats(const ShipPreset& preset) {
    ParamValues sum = ParamValues::Zero;
    ForEachMate(preset, [&](const MateData& mate) {
        sum = sum + mate.Config->GetGearScoreParamValues(mate.Rank(), mate.Level());
    });
    return sum;
}

// The effect depends on the mate's rank and the given base; the mate's level matters only through
// CalcMateBaseStats.
ParamValues CalcMateEffectStats(const ShipPreset& preset, const ParamValues& baseStats) {
    ParamValues sum = ParamValues::Zero;
    ForEachMate(preset,
                [&](const MateData& mate) { sum = sum + mate.Config->ShipEffectStats(mate.Rank(), baseStats); });
    return sum;
}

// Every effect is computed from the same base; effects never feed one another. A preset without a ship (one built
// before the fleet has a current ship, or a profile that shows none) has no stats.
ParamValues GetPlayerStats(const ShipPreset& preset) {
    if (!preset.Ship() || !preset.Ship()->Config)
        return ParamValues::Zero;
    const ShipData& ship = *preset.Ship();
    // The base must be complete before any effect is computed. On 1000 base hit points, two
    // effects worth a tenth each add 100 apiece and give 1200; feeding the first into the second
    // would give 1210.
    const ParamValues base = ship.Config->GetGearScoreParamValues(ship.Rank(), ship.Level()) + CalcTechBaseStats() +
                             CalcMateBaseStats(preset);
    return base + ship.Config->ShipEffectStats(ship.Rank(), base) + CalcMateEffectStats(preset, base) +
           CalcTechEffectsStats(base);
}

int32_t GetPlayerShipGearScore(const ShipPreset& preset) {
    // The ship is tested here as well as in GetPlayerStats, because its level is read below for
    // the base DPS.
    if (!preset.Ship())
        return 0;
    const ParamValues stats = GetPlayerStats(preset);
    const float dps = GetShipBaseDps(preset.Ship()->Level());
    // For example, a base DPS of 50, a damage multiplier of 1.2 and 1000 hit points score 60000.
    return RoundToInt(dps * stats.DamageMultiplier * stats.Hitpoints);
}

// Grades the ratio of enemy to player score with the first row whose progress range holds the
// current progress. Without a config, a mode manager or a matching row the answer is None.
PvPComplexity GetPlatformComplexity(float playerGearScore, float enemyGearScore) {
    const GearScoreConfig* config = Config();
    const Ref<IModeManager> modes = AppContainerHolder::GetOptional<IModeManager>();
    if (!config || !modes)
        return PvPComplexity::None;
    const float progress = static_cast<float>(modes->Progress());
    for (const std::optional<PlatformNormalComplexityInfo>& row : OrEmpty(config->PlatformNormalComplexityTable)) {
        // Both ends of the range are inclusive, so where two rows share a boundary the earlier one
        // is used.
        if (!row || progress < row->MinProgress || progress > row->MaxProgress)
            continue;
        // A player score of practically zero would make the division meaningless, so the largest
        // float stands in for the ratio. Otherwise an enemy of 1500 against a player of 1000 gives
        // 1.5.
        const bool noScore = std::fabs(playerGearScore) < 8 * FLT_MIN;
        return row->GetComplexity(noScore ? FLT_MAX : enemyGearScore / playerGearScore);
    }
    return PvPComplexity::None;
}

PvPComplexity GetCarrierComplexity(int32_t easyCount, int32_t normalCount, int32_t hardCount, int32_t nightmareCount) {
    const int32_t total = easyCount + normalCount + hardCount + nightmareCount;
    // Returns before the division below, which would otherwise be by zero.
    if (total == 0)
        return PvPComplexity::Easy;
    const float weighted = static_cast<float>(easyCount + 2 * normalCount + 3 * hardCount + 4 * nightmareCount);
    // Two easy platforms and one hard one weigh 2 + 3 = 5 over 3, about 1.67, and round up to 2,
    // which is normal. The cast relies on the enum's values matching the weights 1 to 4.
    return static_cast<PvPComplexity>(static_cast<int32_t>(std::ceil(weighted / static_cast<float>(total))));
}

// The result points at the table's own element and not at a copy, so it must not be used after the
// table is gone.
const PvPComplexityInfo* GetComplexityInfo(PvPComplexity complexity) {
    const GearScoreConfig* config = Config();
    if (!config)
        return nullptr;
    for (const std::optional<PvPComplexityInfo>& row : OrEmpty(config->ComplexityInfoTable))
        if (row && row->Complexity == complexity)
            return &*row;
    return nullptr;
}

float GetTurretDpsMultiplier(const TurretConfig& turret, int32_t level) {
    const GearScoreConfig* config = Config();
    if (!config)
        return 1;
    float factor = 1;
    for (const std::optional<TurretDpsMultiplierItem>& row : OrEmpty(config->TurretDpsMultiplierTable))
        if (row && row->Turret.ConfigId() == turret.ConfigId()) {
            factor = row->DpsMultiplier;
            break;
        }
    // Energy bounds are inclusive and the first covering row wins. A factor of 1.5, a row
    // multiplier of 2 and level 10 give 30; with no covering row the level plays no part and the
    // result is 1.5.
    for (const std::optional<TurretEnergyDpsMultiplierItem>& row : OrEmpty(config->TurretEnergyDpsMultiplierTable))
        if (row && row->MinEnergy <= turret.EnergyCost && turret.EnergyCost <= row->MaxEnergy)
            return row->DpsMultiplier * static_cast<float>(level) * factor;
    return factor;
}

} // namespace corvane::GearScoreHelper

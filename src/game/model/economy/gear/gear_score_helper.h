#pragma once

#include "game/ground/connection/data/rank.h"
#include "game/model/economy/gear/gear_score_config.h"
#include "game/model/mechanics/stats/param_values.h"

namespace corvane {

class PlatformConfig;
class PlatformStatsConfig;
class ShipPreset;
class TurretConfig;
struct CarrierDescriptor;
struct TurretStats;

// The gear score: one number for the strength of a ship preset, from configuration tables alone, and the PvP
// complexity of a carrier's platform against it. Every call reads the current configs and managers.
namespace GearScoreHelper {

// Base DPS x the stats' damage multiplier x their hit points, rounded half to even.
int32_t GetPlayerShipGearScore(const ShipPreset& preset);
// The DPS of the ship level's row, else of the last row; 0 with an empty table.
float GetShipBaseDps(int32_t shipLevel);
// The base of ship, technologies and mates, plus each effect computed from that same base.
ParamValues GetPlayerStats(const ShipPreset& preset);
ParamValues CalcTechBaseStats();
ParamValues CalcMateBaseStats(const ShipPreset& preset);
ParamValues CalcMateEffectStats(const ShipPreset& preset, const ParamValues& baseStats);
ParamValues CalcTechEffectsStats(const ParamValues& baseStats);

// The sum of its platforms' scores, rounded; a platform whose configs do not load counts nothing.
int32_t GetCarrierGearScore(const CarrierDescriptor& carrierDescriptor);
// (turrets' hit points + the platform's own) x (turrets' DPS + its devices' DPS); `level` is the core level.
float CalcPlatformGearScore(const PlatformConfig& platform, const PlatformStatsConfig& statsConfig,
                            const std::vector<Ptr<TurretConfig>>& turretConfigs, int32_t level, int32_t energyLevel);
// The turret stats that the core adds at that level; none without a row.
TurretStats GetCoreEffectsStats(int32_t level);
float CalcPlatformHitpoints(const PlatformStatsConfig& statsConfig, const std::vector<Ptr<TurretConfig>>& turretConfigs,
                            int32_t level, int32_t energyLevel, Rank rank);
float CalcTurretDps(const PlatformStatsConfig& statsConfig, const TurretConfig& turretConfig,
                    const std::vector<Ptr<TurretConfig>>& turretConfigs, int32_t level, const TurretStats& coreStats,
                    int32_t energyLevel, Rank rank);
float CalcTurretHitpoints(const PlatformStatsConfig& statsConfig, const TurretConfig& turretConfig,
                          const std::vector<Ptr<TurretConfig>>& turretConfigs, int32_t level,
                          const TurretStats& coreStats, int32_t energyLevel, Rank rank);

PvPComplexity GetPlatformComplexity(float playerGearScore, float enemyGearScore);
// Each counting platform's complexity against the player's score, counted; Easy, with an error, without a record.
PvPComplexity GetCarrierComplexity(float playerGearScore, const CarrierDescriptor* carrierDescriptor);
// The ceiling of the counts' mean complexity; Easy without any.
PvPComplexity GetCarrierComplexity(int32_t easyCount, int32_t normalCount, int32_t hardCount, int32_t nightmareCount);
// Null when the table has no row for it.
const PvPComplexityInfo* GetComplexityInfo(PvPComplexity complexity);
// The turret's factor, times the energy row's multiplier and the core level when a row covers its energy cost.
float GetTurretDpsMultiplier(const TurretConfig& turret, int32_t level);

} // namespace GearScoreHelper
} // namespace corvane

#pragma once

#include "game/economy/gear/gear_score_config.h"
#include "game/mechanics/stats/param_values.h"

namespace corvane {

class ShipPreset;
class TurretConfig;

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

PvPComplexity GetPlatformComplexity(float playerGearScore, float enemyGearScore);
// The ceiling of the counts' mean complexity; Easy without any.
PvPComplexity GetCarrierComplexity(int32_t easyCount, int32_t normalCount, int32_t hardCount, int32_t nightmareCount);
// Null when the table has no row for it.
const PvPComplexityInfo* GetComplexityInfo(PvPComplexity complexity);
// The turret's factor, times the energy row's multiplier and the core level when a row covers its energy cost.
float GetTurretDpsMultiplier(const TurretConfig& turret, int32_t level);

} // namespace GearScoreHelper
} // namespace corvane

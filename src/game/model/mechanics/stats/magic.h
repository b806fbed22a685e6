#pragma once

#include "game/ground/connection/data/mission_complexity.h"
#include "game/model/economy/shop/item_upgrade_price.h"
#include "game/model/mechanics/stats/stat_param.h"

namespace corvane {

class ModePointConfig;
class RewardCurrencyForHelp;
namespace server_data {
struct CarrierMissionInfo;
}

// The balance formulas: upgrade prices, item and technology stats, ship power, rage, distance, the coin curve, co-op
// power normalisation and the reward for helping. Each is a pure function of its arguments and the configs. Float
// arithmetic runs in the order written, so that client and server agree to the bit.
namespace Magic {

// Credits per crystal in prices.
inline constexpr float CRYSTAL_PRICE_DIVIDER = 952;
inline constexpr float MAX_CREDIT_PRICE = 40000;

float GetBasePriceValueByLevel(int32_t level);
int32_t GetShipUpgradeCreditPriceByLevel(int32_t level);
int32_t GetShipUpgradeCrystalPriceByLevel(int32_t level);
// The rank does not change the price.
ItemUpgradePrice GetShipUpgradeCreditPrice(Rank rank, int32_t level);
// For the levels after startLevel, count of them.
ItemUpgradePrice GetShipUpgradeCrystalPrice(int32_t startLevel, int32_t count);

// The stats of an item of a group at a rank and level. Throws when the stat table lacks the group or the rank.
SecureParamValues CalcValues(StatGroup group, Rank rank, int32_t level, float levelShift,
                             const SecureParamValues& baseValuesWeight);
SecureParamValues CalcValuesBase(int32_t level, float levelShift, const SecureParamValues& baseValuesWeight,
                                 const StatBonusConfig& rankBaseConfig, const SecureParamValues& valuesBase,
                                 const SecureParamValues& valuesPerRank, const SecureParamValues& valuesPerLevel);
SecureParamValues CalcTechnologyValues(StatGroup group, float level);

// The power rating of a ship from its current stats and the damage of its drones at the ship's level.
float GetPlayerShipPower(const SecureParamValues& values, float mateDamage);
// The same from a ship's base stats, without drones.
float GetPlayerShipBasePower(const SecureParamValues& baseValues);

// The damage bonus that grows as hit points fall: none at full, three times the rage stat at none.
float CalcRageMultiplier(float rageMultiplier, float hitpoints, float hitpointsMax);
// Kilometres of stage distance.
float UnitToDistance(float unit);
int32_t CoinsToCurrency(int32_t coins);
// The factor for the stronger ship's stats in co-op is min(K, 1).
float GetCoopNormalizationK(float pMin, float pMax);
// Null carrierMission for a mission that is not a raid.
int32_t GetRewardCurrencyForHelp(const RewardCurrencyForHelp& reward, const ModePointConfig* point,
                                 MissionComplexity complexity, const server_data::CarrierMissionInfo* carrierMission);

} // namespace Magic

} // namespace corvane

/*
 * Computes prices, item stats, ship power and rewards from balance constants and the configs. For
 * stats, CalcValues turns the level into a shift, loads the tables of the group and rank, lets
 * CalcValuesBase combine them and then corrects enemies and the fire rate. The two price functions
 * by level both round one shared curve, and the power functions share a floor with the co-op
 * factor. Rounding and the order of float operations are part of the results, so regrouping a
 * formula can change them.
 */
#include "game/model/mechanics/stats/magic.h"

#include "base/log.h"
#include "base/numbers.h"
#include "game/ground/connection/data/model/carrier_records.h"
#include "game/model/economy/currency/currency_config.h"
#include "game/model/economy/rewards/reward_currency_for_help.h"
#include "game/model/mechanics/mechanic_config.h"
#include "game/model/modes/mode_config.h"

#include <algorithm>
#include <cmath>

namespace corvane {
namespace {

// Where the slope of the level shift changes.
struct Bends {
    float B1, B2, B3;
};
constexpr Bends ShipBends = {100, 200, 300};
constexpr Bends DeviceBends = {4, 8, 12};

// The last level of the first coin curve, in thrice the coins.
constexpr int64_t CoinCurveEnd = 27942;
// The power of a ship with no stats.
constexpr float PowerFloor = 445;

// These groups share the player coefficients with the devices but bend at the ship levels. The
// list is wider than the one in CalcValues that sets the fire rate.
bool HasShipSlopes(StatGroup group) {
    switch (group) {
    case StatGroup::ShipPlayer:
    case StatGroup::ShipMate:
    case StatGroup::MateG1:
    case StatGroup::MateG2:
    case StatGroup::MateG3:
    case StatGroup::MateG4:
    case StatGroup::MateG5:
    case StatGroup::MateG6:
    case StatGroup::SSSAbilityShip: return true;
    default: return false;
    }
}

bool IsDevice(StatGroup group) {
    return group == StatGroup::DeviceGenerator || group == StatGroup::DeviceShield || group == StatGroup::DeviceCooler;
}

// Adds a piecewise linear bonus to the shift passed in; a group without slopes gets that shift
// back unchanged.
float LevelShift(StatGroup group, int32_t level, float levelShift) {
    const MechanicConfig& config = *MechanicConfig::Instance();
    float c1, c2, c3;
    Bends bends;
    if (group == StatGroup::ShipEnemy) {
        c1 = config.StatAddCoeffEnemy1, c2 = config.StatAddCoeffEnemy100, c3 = config.StatAddCoeffEnemy200;
        bends = ShipBends;
    } else if (HasShipSlopes(group) || IsDevice(group)) {
        c1 = config.StatAddCoeffPlayer1, c2 = config.StatAddCoeffPlayer100, c3 = config.StatAddCoeffPlayer200;
        bends = IsDevice(group) ? DeviceBends : ShipBends;
    } else {
        return levelShift;
    }
    const auto level_ = static_cast<float>(level);
    // Each coefficient covers the levels between two bends: a ship at level 250 gets 100 * c1 +
    // 100 * c2 + 50 * c3, a device at level 10 gets 4 * c1 + 4 * c2 + 2 * c3. The floor at zero
    // drops a segment not yet reached, provided its coefficient is not negative. Past the last
    // bend the bonus stays flat.
    const float shift =
        (c1 * std::min(level_, bends.B1) + std::max(c2 * (std::min(level_, bends.B2) - bends.B1), 0.0f)) +
        std::max(c3 * (std::min(level_, bends.B3) - bends.B2), 0.0f);
    return shift + levelShift;
}

// Early enemies are weaker than the table says, so that the first missions are gentle.
float EarlyEnemyHitpoints(int32_t level) {
    // The pieces meet at levels 3, 6, 10 and 20 with 0.09, 0.18, 0.5 and 0.75, so changing one
    // slope means moving the constants after it. Level 39 gives 0.9875, and the last piece would
    // reach 1 at level 40, where the caller stops using it.
    const auto l = static_cast<float>(level);
    if (level < 4)
        return 0.02f * l + 0.03f;
    if (level <= 6)
        return 0.03f * (l - 3) + 0.09f;
    if (level <= 10)
        return 0.08f * (l - 6) + 0.18f;
    if (level <= 20)
        return 0.025f * (l - 10) + 0.5f;
    return 0.0125f * (l - 20) + 0.75f;
}

float EnemyRankHitpoints(Rank rank, int32_t level) {
    switch (rank) {
    case Rank::C: return 0.25f;
    case Rank::B: return 0.8f;
    case Rank::A: return 1.8f;
    case Rank::S: return 5;
    case Rank::SS: return level >= 121 ? 22 : 11;
    case Rank::SSS: return 33;
    default: return 1;
    }
}

void AdjustEnemy(SecureParamValues& values, Rank rank, int32_t level) {
    // Levels 40 to 101 get no level factor. From 102 the factor stays at 1.15 until the slope
    // overtakes it at level 322, where 1 + 0.00068 * 221 is about 1.1503. The early factor touches
    // hitpoints only, the late one damage too.
    if (level <= 39) {
        values.Hitpoints *= EarlyEnemyHitpoints(level);
    } else if (level >= 102) {
        // A step from 1 to 1.15 between 101 and 102, and a slow climb after it.
        const float f = std::max(1 + 0.00068f * static_cast<float>(level - 101), 1.15f);
        values.Hitpoints *= f;
        values.DamageMultiplier *= f;
    }
    // The rank factor multiplies on top of the level factor: an S enemy at level 5 gets 0.15 * 5 =
    // 0.75 of its hitpoints.
    values.Hitpoints *= EnemyRankHitpoints(rank, level);
}

// The special weapon's share of the power; none for a ship that never fires it.
float SpecialPower(const SecureParamValues& v) {
    // A zero rate would otherwise be a division by zero. The constants below reduce to 33 times
    // damage over rate.
    if (v.SpecialFireRateMultiplier == 0)
        return 0;
    return (v.SpecialDamageMultiplier * 660 * 6) / (v.SpecialFireRateMultiplier * 120);
}

// The row of a complexity in interface order, from Easy at 0; -1 for one without a row.
int32_t ComplexityRow(MissionComplexity complexity) {
    switch (complexity) {
    case MissionComplexity::Easy: return 0;
    case MissionComplexity::Normal: return 1;
    case MissionComplexity::Hard: return 2;
    case MissionComplexity::TeamUpBronze: return 3;
    case MissionComplexity::TeamUpSilver: return 4;
    case MissionComplexity::TeamUpGold: return 5;
    default: return -1;
    }
}

// The number of the last point present in the story mode, skipping null entries from the back. It
// is 0 when the mode is of another type or has no points.
int32_t StoryRating() {
    const Ptr<MultiplyPointMode> story = MechanicConfig::Instance()->StoryModeConfig.Load().As<MultiplyPointMode>();
    if (!story || !story->Points)
        return 0;
    for (auto point = story->Points->rbegin(); point != story->Points->rend(); ++point) {
        if (*point)
            return (*point)->Number;
    }
    return 0;
}

double AwayFromZero(double value) {
    // std::round takes halves away from zero, so 2.5 gives 3 and -2.5 gives -3.
    return std::round(value);
}

} // namespace

// A fourth-degree curve in level + 3, held between 0 and MAX_CREDIT_PRICE. Level 1 falls just
// below zero and costs nothing; level 10 gives about 1238.
float Magic::GetBasePriceValueByLevel(int32_t level) {
    const auto n = static_cast<float>(level + 3);
    const float p =
        (((0.0001875f * std::pow(n, 4.0f) + -0.0442125f * std::pow(n, 3.0f)) + 4.2913876f * (n * n)) + 75.44625f * n) -
        376;
    return std::min(std::max(p, 0.0f), MAX_CREDIT_PRICE);
}

int32_t Magic::GetShipUpgradeCreditPriceByLevel(int32_t level) {
    // Rounds to whole hundreds, so the 1238 of level 10 becomes 1200.
    return RoundToInt(Round(GetBasePriceValueByLevel(level) / 100) * 100);
}

int32_t Magic::GetShipUpgradeCrystalPriceByLevel(int32_t level) {
    return RoundToInt(Round(GetBasePriceValueByLevel(level) / CRYSTAL_PRICE_DIVIDER));
}

ItemUpgradePrice Magic::GetShipUpgradeCreditPrice(Rank, int32_t level) {
    return {GetShipUpgradeCreditPriceByLevel(level), CurrencyManagerConfig::Instance()->CreditCurrency.Load(), {}};
}

ItemUpgradePrice Magic::GetShipUpgradeCrystalPrice(int32_t startLevel, int32_t count) {
    int32_t value = 0;
    // Each level is rounded before it is added, so the total can differ from a rounded sum. From
    // level 9 with a count of 2, levels 10 and 11 come to 1.30 and 1.48 crystals and cost 1 each,
    // 2 in all, where rounding the sum would give 3.
    for (int32_t level = startLevel + 1; level <= startLevel + count; ++level)
        value += GetShipUpgradeCrystalPriceByLevel(level);
    return {value,
            CurrencyManagerConfig::Instance()->CrystalCurrency.Load(),
            {MechanicConfig::Instance()->DiscountForShipUpgradeByCrystalTag}};
}

SecureParamValues Magic::CalcValues(StatGroup group, Rank rank, int32_t level, float levelShift,
                                    const SecureParamValues& baseValuesWeight) {
    const float shift = LevelShift(group, level, levelShift);
    const StatBonusConfig& rankConfig = MechanicConfig::GetStatBonusConfig(group, rank);
    const SecureParamValues valuesBase = MechanicConfig::GetParamValuesBase(group);
    const SecureParamValues valuesPerRank = MechanicConfig::GetParamValuesPerRank(group, rank);
    const SecureParamValues valuesPerLevel = MechanicConfig::GetParamValuesPerLevel(group);
    SecureParamValues values =
        CalcValuesBase(level, shift, baseValuesWeight, rankConfig, valuesBase, valuesPerRank, valuesPerLevel);
    if (group == StatGroup::ShipEnemy)
        AdjustEnemy(values, rank, level);
    // Overwrites whatever the tables gave for the fire rate, so this has to stay after the stats
    // are combined.
    const bool isShip = group == StatGroup::ShipEnemy || group == StatGroup::ShipPlayer || group == StatGroup::ShipMate;
    values.FireRateMultiplier = isShip ? 1 : 0;
    return values;
}

SecureParamValues Magic::CalcValuesBase(int32_t level, float levelShift, const SecureParamValues& baseValuesWeight,
                                        const StatBonusConfig& rankBaseConfig, const SecureParamValues& valuesBase,
                                        const SecureParamValues& valuesPerRank,
                                        const SecureParamValues& valuesPerLevel) {
    // The rank bonus spreads the per-level values over the weighted stats; the shield takes no part in it.
    float weight = 0;
    // With weights of 3 for hitpoints and 1 for damage, a StatBonus of 2 and 10 hitpoints per
    // level, hitpoints gain 10 * 2 * 3 / 4 = 15. If the weights sum to zero or less, no bonus is
    // added, which also avoids dividing by zero.
    for (float SecureParamValues::* member : SecureParamValues::Members) {
        if (member != &SecureParamValues::Shield)
            weight += baseValuesWeight.*member;
    }
    SecureParamValues b = valuesBase;
    if (weight > 0) {
        for (float SecureParamValues::* member : SecureParamValues::Members) {
            if (member != &SecureParamValues::Shield)
                b.*member += ((valuesPerLevel.*member * rankBaseConfig.StatBonus) * baseValuesWeight.*member) / weight;
        }
    }
    // Level 1 with no shift adds no per-level values; level 5 with a shift of 2.5 adds them 6.5
    // times.
    return (b + valuesPerRank) + valuesPerLevel * (static_cast<float>(level - 1) + levelShift);
}

SecureParamValues Magic::CalcTechnologyValues(StatGroup group, float level) {
    SecureParamValues values;
    if (level <= 0)
        return values;
    // Each technology group fills a single stat, and other groups keep the defaults. The small
    // constant makes the stat jump as soon as the level is above zero: DamageTech at level 12.5
    // gives 2.5452 + 0.06363.
    switch (group) {
    case StatGroup::DamageTech: values.DamageMultiplier = level * 2.5452f / 12.5f + 0.06363f; break;
    case StatGroup::DefenceTech: values.Hitpoints = level * 636.3616f / 12.5f + 31.81808f; break;
    case StatGroup::SpecialTech: values.SpecialDamageMultiplier = level * 2.71488f / 12.5f + 0.135744f; break;
    default: break;
    }
    return values;
}

float Magic::GetPlayerShipPower(const SecureParamValues& v, float mateDamage) {
    const float m = (mateDamage + 0) * 33;
    // With 4660 hitpoints, damage 1, mate damage 1 and no special weapon this is 33 + 134 + 445 =
    // 612. Hitpoints multiply all the damage, so a ship with none rates exactly the floor.
    return (v.Hitpoints / 4660) * ((m + v.DamageMultiplier * 134) + SpecialPower(v)) + PowerFloor;
}

float Magic::GetPlayerShipBasePower(const SecureParamValues& v) {
    return (v.Hitpoints / 4660) * (v.DamageMultiplier * 134 + SpecialPower(v)) + PowerFloor;
}

float Magic::CalcRageMultiplier(float rageMultiplier, float hitpoints, float hitpointsMax) {
    if (hitpointsMax == 0)
        return 0;
    // With a rage stat of 0.5 and 25 of 100 hit points left, the bonus is 0.5 * 3 * 75 / 100 =
    // 1.125.
    return ((rageMultiplier * 3) * (hitpointsMax - hitpoints)) / hitpointsMax;
}

float Magic::UnitToDistance(float unit) {
    return MechanicConfig::Instance()->UnitToKilometer * unit;
}

int32_t Magic::CoinsToCurrency(int32_t coins) {
    Log::Info("Coins Collected:{0}", coins);
    // Widened before tripling, since three times a large coin count does not fit in 32 bits.
    const int64_t c = 3 * static_cast<int64_t>(coins);
    // Without this, no coins would still earn the constant 6.38 of the first curve.
    if (c == 0)
        return 0;
    const auto cf = static_cast<float>(c);
    // 100 coins make c = 300 and a curve of about 108.6, so 109 is paid. The first curve holds up
    // to 9314 coins; there its extra terms cancel to about -0.02, so the two curves join almost
    // without a step.
    const float curve =
        c <= CoinCurveEnd
            ? ((static_cast<float>(c * c) * 0.0000005f + std::pow(cf, 0.6309f) * 2.9124f) + cf * -0.0142f) + 6.38f
            : std::pow(cf, 0.6309f) * 2.9124f;
    return RoundToInt(Round(curve));
}

float Magic::GetCoopNormalizationK(float pMin, float pMax) {
    // At the floor or below, the weaker ship has no power to scale to; the curve is not a number there.
    if (pMin <= PowerFloor)
        return 1;
    // Both powers are measured above the floor. For 1445 and 10445, a is 1000 and d is 10000,
    // which gives about 0.73. The fallback of 1 for d keeps the division valid when pMax is not
    // above the floor.
    const float a = pMin - PowerFloor;
    const float d = pMax - PowerFloor;
    return a * (std::pow(a, -0.3f) * 50 + 1) / (d > 0 ? d : 1);
}

int32_t Magic::GetRewardCurrencyForHelp(const RewardCurrencyForHelp& reward, const ModePointConfig* point,
                                        MissionComplexity complexity,
                                        const server_data::CarrierMissionInfo* carrierMission) {
    if (complexity == MissionComplexity::None)
        complexity = MissionComplexity::Easy;
    const int32_t compareIndex = !point ? 0 : point->HelpCompareIndex >= 1 ? point->HelpCompareIndex : point->Number;
    const int32_t rating = carrierMission ? carrierMission->CarrierOwnerRating : StoryRating();
    // Both numbers are cut to whole tens before the subtraction: 47 against 39 is one step, 49
    // against 40 is none. A rating below the mission's index counts as no steps.
    const int32_t steps = std::max(rating / 10 - compareIndex / 10, 0);
    const int32_t row = ComplexityRow(complexity);
    if (row < 0 || row >= static_cast<int32_t>(reward.Coefficients.size()))
        return 0;
    double k = 1;
    if (reward.HelpRevardEventCondition && reward.HelpRevardEventCondition->Check())
        k = std::max(static_cast<double>(reward.HelpRevardEventCoefficient), 0.0);
    const RewardCurrencyForHelp::Coefficient& coefficient = reward.Coefficients[row];
    const float base = std::max(coefficient.A1 - coefficient.A2 * static_cast<float>(steps), coefficient.Bottom);
    // Rounding happens twice, before and after the event factor: a base of 2.5 with k = 1.5
    // becomes 3, then 4.5, then 5, where a single rounding of 3.75 would give 4.
    return Saturate<int32_t>(AwayFromZero(k * AwayFromZero(base)));
}

} // namespace corvane

/*
 * Computes an item's stats from its row of the stat table. CalcValues turns the level into a
 * shift, lets CalcValuesBase combine the base, rank and level values, and then applies the enemy
 * corrections and the fire rate. Slopes and rows come from MechanicConfig, so that has to be
 * loaded before the first call.
 */
#include "game/mechanics/stats/magic.h"

#include "game/mechanics/mechanic_config.h"
#include "game/mechanics/stats/param_fields.h"

#include <algorithm>

namespace corvane {
namespace {

ParamValues Scaled(const ParamValues& values, float factor) {
    ParamValues result;
    for (float ParamValues::* field : ParamFields)
        result.*field = values.*field * factor;
    return result;
}

struct Slopes {
    float C1, C2, C3;
    float B1, B2, B3;
};

// Groups without slopes, such as the technologies, give nullopt, and LevelShift then passes the
// caller's shift through unchanged.
std::optional<Slopes> SlopesOf(StatGroup group) {
    const MechanicConfig& config = *MechanicConfig::Instance();
    const Slopes player{
        config.StatAddCoeffPlayer1, config.StatAddCoeffPlayer100, config.StatAddCoeffPlayer200, 100, 200, 300};
    switch (group) {
    case StatGroup::ShipEnemy:
        return Slopes{
            config.StatAddCoeffEnemy1, config.StatAddCoeffEnemy100, config.StatAddCoeffEnemy200, 100, 200, 300};
    case StatGroup::ShipPlayer:
    case StatGroup::ShipMate:
    case StatGroup::MateG1:
    case StatGroup::MateG2:
    case StatGroup::MateG3:
    case StatGroup::MateG4:
    case StatGroup::MateG5:
    case StatGroup::MateG6:
    case StatGroup::SSSAbilityShip: return player;
    // Devices use the player's slopes, but with bends at levels 4, 8 and 12.
    case StatGroup::DeviceGenerator:
    case StatGroup::DeviceShield:
    case StatGroup::DeviceCooler: return Slopes{player.C1, player.C2, player.C3, 4, 8, 12};
    default: return std::nullopt;
    }
}

float LevelShift(StatGroup group, int32_t level, float levelShift) {
    const std::optional<Slopes> s = SlopesOf(group);
    if (!s)
        return levelShift;
    const auto l = static_cast<float>(level);
    // With positive slopes, the terms of bends not yet reached are negative and clamp to zero;
    // past the last bend the shift stays constant. With the default player slopes, level 250 gives
    // 0 * 100 + 0.5 * 100 + 2.25 * 50 = 162.5.
    const float shift = s->C1 * std::min(l, s->B1) + std::max(s->C2 * (std::min(l, s->B2) - s->B1), 0.0f) +
                        std::max(s->C3 * (std::min(l, s->B3) - s->B2), 0.0f);
    return shift + levelShift;
}

// Weak enemies of low levels, in five straight pieces.
float LowLevelEnemyFactor(int32_t level) {
    const auto l = static_cast<float>(level);
    // Neighbouring pieces agree where they meet, at 0.09, 0.18, 0.5 and 0.75 for levels 3, 6, 10
    // and 20, so change them together.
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

float EnemyRankFactor(Rank rank, int32_t level) {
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

void AdjustEnemy(ParamValues& values, Rank rank, int32_t level) {
    if (level <= 39) {
        values.Hitpoints *= LowLevelEnemyFactor(level);
    } else if (level >= 102) {
        // A step from 1 to at least 1.15 between levels 101 and 102.
        const float factor = std::max(1 + 0.00068f * static_cast<float>(level - 101), 1.15f);
        // The floor of 1.15 holds up to level 321; from 322 the slope takes over, as 1 + 0.00068 *
        // 221 is about 1.1503.
        values.Hitpoints *= factor;
        values.DamageMultiplier *= factor;
    }
    values.Hitpoints *= EnemyRankFactor(rank, level);
}

} // namespace

ParamValues Magic::CalcValues(StatGroup group, Rank rank, int32_t level, float levelShift,
                              const ParamValues& baseValuesWeight) {
    const float shift = LevelShift(group, level, levelShift);
    ParamValues values =
        CalcValuesBase(level, shift, baseValuesWeight, MechanicConfig::GetStatBonusConfig(group, rank),
                       MechanicConfig::GetParamValuesBase(group), MechanicConfig::GetParamValuesPerRank(group, rank),
                       MechanicConfig::GetParamValuesPerLevel(group));
    if (group == StatGroup::ShipEnemy)
        AdjustEnemy(values, rank, level);
    const bool ship = group == StatGroup::ShipEnemy || group == StatGroup::ShipPlayer || group == StatGroup::ShipMate;
    // Overwrites whatever the table gave, so table values for this stat have no effect.
    values.FireRateMultiplier = ship ? 1.0f : 0.0f;
    return values;
}

ParamValues Magic::CalcValuesBase(int32_t level, float levelShift, const ParamValues& baseValuesWeight,
                                  const StatBonusConfig& rankBaseConfig, const ParamValues& valuesBase,
                                  const ParamValues& valuesPerRank, const ParamValues& valuesPerLevel) {
    // Shield keeps its base value and has no weight.
    float weight = 0;
    for (float ParamValues::* field : ParamFields)
        if (field != &ParamValues::Shield)
            weight += baseValuesWeight.*field;
    ParamValues base = valuesBase;
    if (weight > 0) {
        // The rank's bonus counts in levels and is split by weight: with a StatBonus of 10 and
        // weights of 3 and 1, the first stat gains 7.5 levels' worth and the second 2.5. Without
        // weights the base stays as it is.
        for (float ParamValues::* field : ParamFields)
            if (field != &ParamValues::Shield)
                base.*field = valuesBase.*field +
                              valuesPerLevel.*field * rankBaseConfig.StatBonus * baseValuesWeight.*field / weight;
    }
    // Level 1 with no shift adds no level values. Shield takes part in this sum like the rest.
    return base + valuesPerRank + Scaled(valuesPerLevel, static_cast<float>(level - 1) + levelShift);
}

} // namespace corvane

#pragma once

#include "game/mechanics/stats/param_values.h"

#include <array>

namespace corvane {

// Every stat, in the stored order, for operations that go field by field.
inline constexpr std::array<float ParamValues::*, 13> ParamFields = {
    &ParamValues::Hitpoints,
    &ParamValues::Shield,
    &ParamValues::HiddenHitpointsMultiplier,
    &ParamValues::DamageMultiplier,
    &ParamValues::HiddenDamageMultiplier,
    &ParamValues::FireRateMultiplier,
    &ParamValues::SpecialDamageMultiplier,
    &ParamValues::SpecialFireRateMultiplier,
    &ParamValues::CoinsMultiplier,
    &ParamValues::PointsMultiplier,
    &ParamValues::RageMultiplier,
    &ParamValues::IncomingHitpointMultiplier,
    &ParamValues::BulletSpeedMultiplier,
};

} // namespace corvane

/*
 * Turns base stats into what an effect contributes, member by member, as a flat part plus a share
 * of the base.
 */
#include "game/economy/items/effect_param_values.h"

#include "base/fields/fields.h"

namespace corvane {

ParamValues EffectParamValues::Apply(const ParamValues& base) const {
    // The size must match the entries: with fewer, the rest would be null member pointers that the
    // loop then uses. A stat left out gets no effect.
    static constexpr std::array<float ParamValues::*, 13> members{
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
    ParamValues result;
    for (float ParamValues::* member : members)
        result.*member = Add.*member + base.*member * Mul.*member;
    return result;
}

void EffectParamValues::Describe(Fields<EffectParamValues>& f) {
    f("Add", &EffectParamValues::Add);
    f("Mul", &EffectParamValues::Mul);
}

} // namespace corvane

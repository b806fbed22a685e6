/*
 * Implements the arithmetic and the stored field names of a set of stats. The operators and the
 * two constants all loop over ParamFields, so a stat missing from that list would stay zero in
 * their results without an error.
 */
#include "game/mechanics/stats/param_values.h"

#include "base/fields/fields.h"
#include "game/mechanics/stats/param_fields.h"

namespace corvane {
namespace {

template <class Op>
ParamValues FieldWise(const ParamValues& a, const ParamValues& b, Op op) {
    ParamValues result;
    for (float ParamValues::* field : ParamFields)
        result.*field = op(a.*field, b.*field);
    return result;
}

ParamValues AllOf(float value) {
    ParamValues result;
    for (float ParamValues::* field : ParamFields)
        result.*field = value;
    return result;
}

} // namespace

// ParamFields is constexpr and so ready here, but static initialisers in other source files cannot
// count on One being filled in yet.
const ParamValues ParamValues::Zero = AllOf(0);
const ParamValues ParamValues::One = AllOf(1);

ParamValues operator+(const ParamValues& a, const ParamValues& b) {
    return FieldWise(a, b, [](float x, float y) { return x + y; });
}

ParamValues operator-(const ParamValues& a, const ParamValues& b) {
    return FieldWise(a, b, [](float x, float y) { return x - y; });
}

// A new stat needs an entry here as well as in the struct and ParamFields, since this list of
// stored names is written out by hand.
void ParamValues::Describe(Fields<ParamValues>& f) {
    f("Hitpoints", &ParamValues::Hitpoints);
    f("Shield", &ParamValues::Shield);
    f("HiddenHitpointsMultiplier", &ParamValues::HiddenHitpointsMultiplier);
    f("DamageMultiplier", &ParamValues::DamageMultiplier);
    f("HiddenDamageMultiplier", &ParamValues::HiddenDamageMultiplier);
    f("FireRateMultiplier", &ParamValues::FireRateMultiplier);
    f("SpecialDamageMultiplier", &ParamValues::SpecialDamageMultiplier);
    f("SpecialFireRateMultiplier", &ParamValues::SpecialFireRateMultiplier);
    f("CoinsMultiplier", &ParamValues::CoinsMultiplier);
    f("PointsMultiplier", &ParamValues::PointsMultiplier);
    f("RageMultiplier", &ParamValues::RageMultiplier);
    f("IncomingHitpointMultiplier", &ParamValues::IncomingHitpointMultiplier);
    f("BulletSpeedMultiplier", &ParamValues::BulletSpeedMultiplier);
}

} // namespace corvane

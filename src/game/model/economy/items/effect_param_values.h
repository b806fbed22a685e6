#pragma once

#include "game/model/mechanics/stats/param_values.h"

namespace corvane {

// What an ability, an effect or a technology does to the stats: additive amounts and fractions to add to 1.
struct EffectParamValues {
    ParamValues Add;
    ParamValues Mul;

    // Add + base x Mul, field by field.
    ParamValues Apply(const ParamValues& base) const;

    static void Describe(Fields<EffectParamValues>& f);
};

} // namespace corvane

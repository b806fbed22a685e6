/*
 * Works out what a set of additive and multiplicative stat effects contributes to given base
 * stats.
 */
#include "game/model/economy/items/effect_param_values.h"

#include "base/fields/fields.h"

namespace corvane {

ParamValues EffectParamValues::Apply(const ParamValues& base) const {
    ParamValues result;
    // With Add 5 and Mul 0.1, a base of 200 gives 25: the change alone, without the base.
    for (float ParamValues::* member : ParamValues::Members)
        result.*member = Add.*member + base.*member * Mul.*member;
    return result;
}

void EffectParamValues::Describe(Fields<EffectParamValues>& f) {
    f("Add", &EffectParamValues::Add);
    f("Mul", &EffectParamValues::Mul);
}

} // namespace corvane

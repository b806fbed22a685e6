#include "game/economy/items/effect_param_values.h"

#include "base/fields/fields.h"

namespace corvane {

void EffectParamValues::Describe(Fields<EffectParamValues>& f) {
    f("Add", &EffectParamValues::Add);
    f("Mul", &EffectParamValues::Mul);
}

} // namespace corvane

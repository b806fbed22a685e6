/*
 * Offers the ship that holds the effect two stat sets from its config, one to add and one to
 * multiply by. Both getters go through IsValidMode on each read, so a change in the battle's
 * options or in the pause state shows at the next read, with nothing to refresh.
 */
#include "game/model/battle/effects/param_values_effect.h"

#include "base/fields/fields.h"
#include "game/model/modes/mode_point_data.h"

#include <algorithm>

namespace corvane {

void ParamValuesEffectConfig::Describe(Fields<ParamValuesEffectConfig>& f) {
    f.With(ConfigTypeId{223});
    f.Base<EffectConfig>();
    f("Add", &ParamValuesEffectConfig::Add);
    f("Mult", &ParamValuesEffectConfig::Mult);
    f("OnlyForPointTypes", &ParamValuesEffectConfig::OnlyForPointTypes);
    f("OnlyForCoop", &ParamValuesEffectConfig::OnlyForCoop);
}

Ptr<IEffect> ParamValuesEffectConfig::MakeEffect() const {
    return MakeEffectOf<ParamValuesEffect>(*this);
}

// Both limits must pass. Context is needed only where a limit is set: without one, an unrestricted
// config still counts, while a co-op or point limit fails.
bool ParamValuesEffect::IsValidMode() const {
    const ParamValuesEffectConfig& config = KindConfig();
    if (config.OnlyForCoop && !(Context && Context->Options().Coop))
        return false;
    if (!config.OnlyForPointTypes || config.OnlyForPointTypes->empty())
        return true;
    if (!Context || !Context->Options().Point || !Context->Options().Point->Config())
        return false;
    const ModePointType type = Context->Options().Point->Config()->PointType;
    return std::find(config.OnlyForPointTypes->begin(), config.OnlyForPointTypes->end(), type) !=
           config.OnlyForPointTypes->end();
}

const ParamValues& ParamValuesEffect::Additional() const {
    return Paused() || !IsValidMode() ? ParamValues::Zero : KindConfig().Add;
}

// Zero is neutral here too, since Mult holds fractions added to the multiplier.
const ParamValues& ParamValuesEffect::Multiply() const {
    return Paused() || !IsValidMode() ? ParamValues::Zero : KindConfig().Mult;
}

const Registered<ParamValuesEffectConfig> registered;

} // namespace corvane

#pragma once

#include "game/model/battle/effects/effect_base.h"
#include "game/model/mechanics/stats/param_values.h"
#include "game/model/modes/mode_point_config.h"

#include <optional>
#include <vector>

namespace corvane {

// Adds to and multiplies the stats of the ship that holds it, optionally only at some kinds of mission point or only
// in co-op battles.
class ParamValuesEffectConfig final : public EffectConfig {
public:
    ParamValues Add;
    // Fractions added to the ship's multiplier: 0.2 is 20 % more.
    ParamValues Mult;
    // Absent or empty: every kind of point.
    std::optional<std::vector<ModePointType>> OnlyForPointTypes;
    bool OnlyForCoop = false;

    Ptr<IEffect> MakeEffect() const override;
    bool AllowNetwork() const override { return false; }

    static void Describe(Fields<ParamValuesEffectConfig>& f);
};

class ParamValuesEffect final : public EffectBase<ParamValuesEffectConfig>, public IEffectShipValuesProcessor {
public:
    using EffectBase::EffectBase;

    // The zero set while paused or where the config does not let it count.
    const ParamValues& Additional() const override;
    const ParamValues& Multiply() const override;
    // Asked anew on every read.
    bool IsValidMode() const;
};

} // namespace corvane

/*
 * Runs a damage value through the holder's list of damage processors and registers the holder
 * type.
 */
#include "game/battle/effects/effect_holder.h"

#include "base/fields/fields.h"

namespace corvane {

Ptr<IEffect> EffectHolder::Add(const Ptr<EffectConfig>&, SlotKind, bool) {
    NotBuilt("the effect holder, which the effect system brings");
    return nullptr;
}

void EffectHolder::Pause(const std::vector<Ptr<IEffect>>&) {
    NotBuilt("the effect holder, which the effect system brings");
}

void EffectHolder::Resume(const std::vector<Ptr<IEffect>>&) {
    NotBuilt("the effect holder, which the effect system brings");
}

void EffectHolder::Remove(const Ptr<IEffect>&) {
    NotBuilt("the effect holder, which the effect system brings");
}

// The damage comes in by const reference and the result goes out by value, so the caller's own
// value stays as it was.
DamageValue EffectHolder::DamageFilter(const DamageValue& damage) const {
    return DamageUtils::ApplyFilters(damage, _damageProcessors);
}

const Registered<EffectHolder> registered;

} // namespace corvane

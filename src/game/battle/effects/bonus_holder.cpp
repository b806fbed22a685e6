/*
 * Registers BonusHolder and defines its two Add overloads, one for bonus links and one for effect
 * links, and Remove; each passes straight to NotBuilt and touches no bonus.
 */
#include "game/battle/effects/bonus_holder.h"

#include "base/fields/fields.h"
namespace corvane {

std::vector<Ref<IBonusData>> BonusHolder::Add(const std::vector<BonusConfigLink>&, SlotKind) {
    NotBuilt("the bonus holder, which the effect system brings");
    return {};
}

std::vector<Ref<IBonusData>> BonusHolder::Add(const std::vector<EffectConfigLink>&, SlotKind) {
    NotBuilt("the bonus holder, which the effect system brings");
    return {};
}

void BonusHolder::Remove(const std::vector<Ref<IBonusData>>&) {
    NotBuilt("the bonus holder, which the effect system brings");
}

const Registered<BonusHolder> registered;

} // namespace corvane

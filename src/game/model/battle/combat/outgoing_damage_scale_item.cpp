/*
 * Scales a blow when its damage type matches and the target passes a tag test; a blow that fails
 * either check is returned unchanged.
 */
#include "game/model/battle/combat/outgoing_damage_scale_item.h"

#include "base/fields/fields.h"
#include "game/model/battle/combat/body.h"
#include "game/model/battle/ships/ship.h"
#include "game/model/battle/ships/ship_config.h"

#include <algorithm>

namespace corvane {

void OutgoingDamageScaleItem::Describe(Fields<OutgoingDamageScaleItem>& f) {
    f("WithoutTags", &OutgoingDamageScaleItem::WithoutTags);
    f("TargetTypeTags", &OutgoingDamageScaleItem::TargetTypeTags);
    f("DamageType", &OutgoingDamageScaleItem::DamageType);
    f("Scale", &OutgoingDamageScaleItem::Scale);
}

DamageValue OutgoingDamageScaleItem::ScaleDamage(const DamageValue& damage, const Body& target) const {
    if (damage.Type != DamageType || !IsValidTarget(target))
        return damage;
    return damage * Scale;
}

bool OutgoingDamageScaleItem::IsValidTarget(const Body& target) const {
    const Body& tested = target.ParentBody() ? *target.ParentBody() : target;
    const Ptr<ShipConfig> ship = tested.Ship() ? tested.Ship()->Config() : nullptr;
    // A tag matches through the body's own tag or through the config of its ship, and one match is
    // enough.
    const bool matches = std::ranges::any_of(TargetTypeTags, [&](const TagConfigLink& tag) {
        return (tag && tag == tested.Tag) || (ship && ship->ContainsTag(tag));
    });
    // Works as an exclusive or. With an empty tag list nothing matches, so the item applies to no
    // target, or to every target when WithoutTags is set.
    return matches != WithoutTags;
}

const Registered<OutgoingDamageScaleItem> registered;

} // namespace corvane

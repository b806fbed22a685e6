#pragma once

#include "game/ground/content/configs/config_links.h"
#include "game/model/battle/combat/damage_value.h"

#include <vector>

namespace corvane {

// Multiplies one damage type that its holder deals to targets with, or without, some tags. Effects and weapons add
// them to an attacker's scaler list.
class OutgoingDamageScaleItem final : public Object, public IDamageScaler {
public:
    // Applies to the targets that carry none of the tags.
    bool WithoutTags = false;
    std::vector<TagConfigLink> TargetTypeTags;
    corvane::DamageType DamageType = DamageType::Base;
    float Scale = 1;

    static void Describe(Fields<OutgoingDamageScaleItem>& f);

    DamageValue ScaleDamage(const DamageValue& damage, const Body& target) const override;
    // A part stands for its parent body, one level up.
    bool IsValidTarget(const Body& target) const;
};

} // namespace corvane

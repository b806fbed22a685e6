#pragma once

#include "game/model/battle/combat/damage_value.h"
#include "game/model/battle/combat/outgoing_damage_scale_item.h"
#include "game/model/battle/effects/effect_base.h"

#include <map>
#include <optional>
#include <vector>

namespace corvane {

class Body;

// Takes a share of each damage type that reaches the holder's body.
class DamageFilterEffectConfig final : public EffectConfig {
public:
    // Kept with the record; the filter does not apply it.
    float AnyDamageFilterValue = 0;
    // One entry per damage type; of two for one type the later wins.
    std::optional<std::vector<std::optional<DamageFilterItem>>> Filters;

    // The entry of that type, or none.
    const DamageFilterItem* GetFilter(DamageType type) const;
    Ptr<IEffect> MakeEffect() const override;
    bool AllowNetwork() const override { return false; }

    static void Describe(Fields<DamageFilterEffectConfig>& f);

private:
    // Built at the first query and kept with the shared record.
    mutable std::optional<std::map<DamageType, DamageFilterItem>> _itemsByType;
};

class DamageFilterEffect final : public EffectBase<DamageFilterEffectConfig>, public IDamageFilter {
public:
    using EffectBase::EffectBase;

    bool Active() const override { return EffectBase::Active(); }
    DamageFilterValue DamageFilter(const DamageValue& damage) override;
};

// Lets a share of every damage to the holder's body through: 0.3 lets 30 % through, 2 doubles it.
class DamageMultiplierEffectConfig final : public EffectConfig {
public:
    float Value = 0;

    Ptr<IEffect> MakeEffect() const override;
    bool AllowNetwork() const override { return false; }

    static void Describe(Fields<DamageMultiplierEffectConfig>& f);
};

class DamageMultiplierEffect final : public EffectBase<DamageMultiplierEffectConfig>, public IDamageFilter {
public:
    using EffectBase::EffectBase;

    bool Active() const override { return EffectBase::Active(); }
    DamageFilterValue DamageFilter(const DamageValue& damage) override;
};

// Scales the damage that the holder's body deals to chosen kinds of target, from its start to its end, paused or not.
class DamageScaleEffectConfig final : public EffectConfig {
public:
    // Shared by every effect made from the record.
    std::optional<std::vector<Ptr<OutgoingDamageScaleItem>>> ScaleItems;

    Ptr<IEffect> MakeEffect() const override;

    static void Describe(Fields<DamageScaleEffectConfig>& f);
};

class DamageScaleEffect final : public EffectBase<DamageScaleEffectConfig> {
public:
    using EffectBase::EffectBase;

protected:
    void OnStart() override;
    void OnDestroy() override;

private:
    Ref<Body> _body;
};

} // namespace corvane

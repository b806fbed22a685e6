/*
 * Changes damage on its way into or out of a body. The filter and multiplier effects answer
 * DamageFilter with the amount to take off a hit, not with what remains, and answer zero while
 * inactive or paused. The scale effect instead lends its config's items to the body at the start
 * and takes them back at the end.
 */
#include "game/model/battle/effects/damage_filter_effects.h"

#include "base/fields/fields.h"
#include "game/model/battle/combat/body.h"

#include <cmath>

namespace corvane {

void DamageFilterEffectConfig::Describe(Fields<DamageFilterEffectConfig>& f) {
    f.With(ConfigTypeId{181});
    f.Base<EffectConfig>();
    f("AnyDamageFilterValue", &DamageFilterEffectConfig::AnyDamageFilterValue);
    f("Filters", &DamageFilterEffectConfig::Filters);
}

const DamageFilterItem* DamageFilterEffectConfig::GetFilter(DamageType type) const {
    // The map is made even when Filters is missing, so the list is walked only once; changes to
    // Filters after the first query are not seen. The returned pointer leads into this map and
    // lives no longer than the config.
    if (!_itemsByType) {
        _itemsByType.emplace();
        if (Filters)
            for (const std::optional<DamageFilterItem>& item : *Filters)
                if (item)
                    (*_itemsByType)[item->Type] = *item;
    }
    const auto found = _itemsByType->find(type);
    return found == _itemsByType->end() ? nullptr : &found->second;
}

Ptr<IEffect> DamageFilterEffectConfig::MakeEffect() const {
    return MakeEffectOf<DamageFilterEffect>(*this);
}

DamageFilterValue DamageFilterEffect::DamageFilter(const DamageValue& damage) {
    if (!Active() || Paused())
        return DamageFilterValue::Zero;
    const DamageFilterItem* item = KindConfig().GetFilter(damage.Type);
    if (!item)
        return DamageFilterValue::Zero;
    // Multiplying would not do here: infinity times 0 is not a number, and times 0.5 is still
    // infinity, which would take off the whole hit. So only a share of 1 or more stops an infinite
    // hit.
    if (damage.IsInfinity())
        return item->Value >= 1 ? DamageFilterValue{std::numeric_limits<float>::infinity()} : DamageFilterValue::Zero;
    // A hit of 40 with a share of 0.25 loses 10.
    return {damage.Value * item->Value};
}

void DamageMultiplierEffectConfig::Describe(Fields<DamageMultiplierEffectConfig>& f) {
    f.With(ConfigTypeId{182});
    f.Base<EffectConfig>();
    f("Value", &DamageMultiplierEffectConfig::Value);
}

Ptr<IEffect> DamageMultiplierEffectConfig::MakeEffect() const {
    return MakeEffectOf<DamageMultiplierEffect>(*this);
}

DamageFilterValue DamageMultiplierEffect::DamageFilter(const DamageValue& damage) {
    if (!Active() || Paused())
        return DamageFilterValue::Zero;
    const float value = KindConfig().Value;
    // Infinity minus infinity is not a number, so an infinite hit passes untouched.
    if (!std::isfinite(damage.Value) || !std::isfinite(value))
        return DamageFilterValue::Zero;
    // For a hit of 50, a Value of 0.3 takes off 35 and lets 15 through; a Value of 2 gives -50, a
    // negative cut that raises the hit to 100.
    return {damage.Value - value * damage.Value};
}

void DamageScaleEffectConfig::Describe(Fields<DamageScaleEffectConfig>& f) {
    f.With(ConfigTypeId{185});
    f.Base<EffectConfig>();
    f("ScaleItems", &DamageScaleEffectConfig::ScaleItems);
}

Ptr<IEffect> DamageScaleEffectConfig::MakeEffect() const {
    return MakeEffectOf<DamageScaleEffect>(*this);
}

void DamageScaleEffect::OnStart() {
    _body = Target ? Target->GetComponent<Body>() : nullptr;
    if (!_body || !KindConfig().ScaleItems)
        return;
    // The body is handed plain pointers to items that the config owns, so OnDestroy has to take
    // back each one added here.
    for (const Ptr<OutgoingDamageScaleItem>& item : *KindConfig().ScaleItems)
        if (item)
            _body->AddOutgoingDamageItem(item.Get());
}

void DamageScaleEffect::OnDestroy() {
    const Ref<Body> body = std::exchange(_body, nullptr);
    if (!body || !KindConfig().ScaleItems)
        return;
    const auto& items = *KindConfig().ScaleItems;
    // Undoes the additions last first, skipping the same empty entries.
    for (auto item = items.rbegin(); item != items.rend(); ++item)
        if (*item)
            body->RemoveOutgoingDamageItem(item->Get());
}

const Registered<DamageFilterEffectConfig, DamageMultiplierEffectConfig, DamageScaleEffectConfig> registered;

} // namespace corvane

/*
 * Computes how damage changes between attacker and target. Scalers on the attacker's side form a
 * chain, while filters on the receiving side each take a share of the incoming amount. Infinite
 * damage takes its own path, because ordinary arithmetic on it breaks down.
 */
#include "game/model/battle/combat/damage_value.h"

#include "base/fields/fields.h"

#include <algorithm>
#include <cmath>

namespace corvane {

void DamageValue::Describe(Fields<DamageValue>& f) {
    f("Type", &DamageValue::Type);
    f("Value", &DamageValue::Value);
}

void DamageFilterItem::Describe(Fields<DamageFilterItem>& f) {
    f("Type", &DamageFilterItem::Type);
    f("Value", &DamageFilterItem::Value);
}

void OutgoingDamageScaler::RemoveItem(IDamageScaler* item) {
    const auto last = std::find(_items.rbegin(), _items.rend(), item);
    // base() of a reverse iterator points one past its element, so the iterator is advanced first.
    // Removing A from A, B, A leaves A, B.
    if (last != _items.rend())
        _items.erase(std::next(last).base());
}

DamageValue OutgoingDamageScaler::ScaleOutgoingDamage(const DamageValue& damage, const Body& target) const {
    DamageValue scaled = damage;
    // Order matters: 10 doubled and then raised by 5 gives 25, the other way round 30.
    for (const IDamageScaler* item : _items)
        scaled = item->ScaleDamage(scaled, target);
    return scaled;
}

float DamageUtils::FilterValue(const DamageValue& damage, float mod) {
    // Infinity times 0 is not a number, and infinity times 0.5 is still infinity, so the factor is
    // compared with 1 instead.
    if (damage.IsInfinity())
        return mod >= 1 ? std::numeric_limits<float>::infinity() : 0.0f;
    return damage.Value * mod;
}

float DamageUtils::GetFilterValue(const DamageValue& damage, const DamageFilterItem* entry) {
    return entry ? FilterValue(damage, entry->Value) : 0.0f;
}

DamageValue DamageUtils::ApplyFilters(const DamageValue& damage, const std::vector<IDamageFilter*>& filters) {
    if (filters.empty() || damage.Value <= 0)
        return damage;
    const bool infinite = damage.IsInfinity();
    float amount = damage.Value;
    for (IDamageFilter* filter : filters) {
        if (!filter || !filter->Active())
            continue;
        const float taken = filter->DamageFilter(damage).Value;
        // Infinite damage is all or nothing: one filter that takes infinity blocks it, and finite
        // shares are ignored.
        if (infinite) {
            if (std::isinf(taken) && taken > 0)
                return {damage.Type, 0};
            continue;
        }
        amount = std::max(0.0f, amount - taken);
        if (amount <= 0)
            break;
    }
    return {damage.Type, amount};
}

} // namespace corvane

/*
 * Answers each hit with the filter value for its damage type, looked up in a map that OnCreate
 * builds from Filters; a later change to Filters counts only once OnCreate runs again.
 */
#include "game/model/battle/combat/body_damage_filter.h"

#include "base/fields/fields.h"

namespace corvane {

void BodyDamageFilter::Describe(Fields<BodyDamageFilter>& f) {
    f("Filters", &BodyDamageFilter::Filters);
}

void BodyDamageFilter::OnCreate() {
    _itemsByType.clear();
    for (const DamageFilterItem& item : Filters)
        _itemsByType[item.Type] = item;
}

DamageFilterValue BodyDamageFilter::DamageFilter(const DamageValue& damage) {
    if (!Active())
        return DamageFilterValue::Zero;
    // A type without an entry is passed on as null.
    const auto found = _itemsByType.find(damage.Type);
    return {DamageUtils::GetFilterValue(damage, found == _itemsByType.end() ? nullptr : &found->second)};
}

const Registered<BodyDamageFilter> registered;

} // namespace corvane

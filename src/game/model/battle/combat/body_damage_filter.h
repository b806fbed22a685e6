#pragma once

#include "engine/scene/component.h"
#include "game/model/battle/combat/damage_value.h"

#include <unordered_map>
#include <vector>

namespace corvane {

// Takes a share of each damage type off what its body receives. The component's enabled state is the filter's.
class BodyDamageFilter final : public Component, public IDamageFilter {
public:
    // One entry a type; of two for one type, the later one counts.
    std::vector<DamageFilterItem> Filters;

    static void Describe(Fields<BodyDamageFilter>& f);

    bool Active() const override { return Enabled(); }
    DamageFilterValue DamageFilter(const DamageValue& damage) override;

    void OnCreate() override;

private:
    std::unordered_map<DamageType, DamageFilterItem> _itemsByType;
};

} // namespace corvane

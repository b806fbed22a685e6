/*
 * Stores a technology's new value and tells listeners, and works out which abilities that value
 * unlocks.
 */
#include "game/economy/technologies/technology_data.h"

#include "game/economy/technologies/technology_config.h"
#include "game/mechanics/abilities/ability_config.h"
#include "game/server/protocol/record.h"

namespace corvane {

void TechnologyData::UpdateValue(int32_t value) {
    Value = value;
    // Raised after the store, so handlers read the new value; an unchanged value raises it too.
    ChangeEvent(Ptr<TechnologyData>(this));
}

std::vector<Ptr<AbilityConfig>> TechnologyData::GetAvailableAbilities() const {
    std::vector<Ptr<AbilityConfig>> abilities;
    if (!Config)
        return abilities;
    // With Value 3, points at 1, 3 and 5 give the first two.
    for (const std::optional<TechnologyProgressPoint>& point : OrEmpty(Config->ProgressPoints))
        if (point && point->ProgressValue <= Value)
            if (Ptr<AbilityConfig> ability = point->Ability.Load())
                abilities.push_back(std::move(ability));
    return abilities;
}

} // namespace corvane

/*
 * Changes the stored level of one technology with a signal to its listeners, and collects the
 * abilities that this level has opened.
 */
#include "game/model/economy/technologies/technology_data.h"

#include "game/ground/connection/protocol/record.h"
#include "game/model/economy/technologies/technology_config.h"
#include "game/model/mechanics/abilities/ability_config.h"

namespace corvane {

void TechnologyData::UpdateValue(int32_t value) {
    Value = value;
    // Raised after the store, so listeners read the new level. It fires for an equal value too; a
    // caller that wants real changes only must compare first.
    ChangeEvent(Ptr<TechnologyData>(this));
}

std::vector<Ptr<AbilityConfig>> TechnologyData::GetAvailableAbilities() const {
    std::vector<Ptr<AbilityConfig>> abilities;
    if (!Config)
        return abilities;
    for (const std::optional<TechnologyProgressPoint>& point : OrEmpty(Config->ProgressPoints))
        if (point && point->ProgressValue <= Value)
            if (Ptr<AbilityConfig> ability = point->Ability.Load())
                abilities.push_back(std::move(ability));
    return abilities;
}

} // namespace corvane

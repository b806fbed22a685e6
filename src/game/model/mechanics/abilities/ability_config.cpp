/*
 * Loads ability records and draws decisions from them: which rank of a chain to keep, how the
 * texts are filled in, and whether conditions, complexity and mode admit the ability. A condition
 * or mode list that is absent restricts nothing. The availability check and the battle check don't
 * call each other, so a caller that needs both must ask for both.
 */
#include "game/model/mechanics/abilities/ability_config.h"

#include "base/fields/fields.h"
#include "game/ground/content/strings/string_system.h"
#include "game/model/battle/controller/i_gameplay_context.h"
#include "game/model/mechanics/conditions/condition.h"
#include "game/model/modes/i_mode_manager.h"
#include "game/model/modes/mode_config.h"
#include "game/model/modes/mode_point_data.h"

#include <algorithm>

namespace corvane {

// Keeps the highest rank of each chain, in the order in which the chains first appear. Ranks A1,
// B1, A3 give A3, B1, since A3 takes the place of A1. Of equal ranks the earlier one stays, and
// null entries are dropped.
std::vector<Ptr<AbilityConfig>> AbilityConfig::RemoveLowRank(const std::vector<Ptr<AbilityConfig>>& abilities) {
    std::vector<std::pair<uint32_t, Ptr<AbilityConfig>>> kept;
    for (const Ptr<AbilityConfig>& ability : abilities) {
        if (!ability)
            continue;
        // An ability without a base link uses its own id as the key, which groups it with the
        // higher ranks that link to it.
        const uint32_t chain = ability->BaseRankConfig ? ability->BaseRankConfig.ConfigId() : ability->ConfigId();
        const auto found = std::ranges::find(kept, chain, &std::pair<uint32_t, Ptr<AbilityConfig>>::first);
        if (found == kept.end())
            kept.emplace_back(chain, ability);
        else if (ability->Rank > found->second->Rank)
            found->second = ability;
    }
    std::vector<Ptr<AbilityConfig>> result;
    for (auto& [chain, ability] : kept)
        result.push_back(std::move(ability));
    return result;
}

void AbilityConfig::Describe(Fields<AbilityConfig>& f) {
    f.With(ConfigTypeId{106});
    f("Title", &AbilityConfig::Title);
    f("SlotTitle", &AbilityConfig::SlotTitle);
    f("Description", &AbilityConfig::Description);
    f("DescriptionParameters", &AbilityConfig::DescriptionParameters);
    f("PrevRankAbility", &AbilityConfig::PrevRankAbility);
    f("HideNewRank", &AbilityConfig::HideNewRank);
    f("BaseRankConfig", &AbilityConfig::BaseRankConfig);
    f("Rank", &AbilityConfig::Rank);
    f("TurretClass", &AbilityConfig::TurretClass);
    f("Icon", &AbilityConfig::Icon);
    f("Type", &AbilityConfig::Type);
    f("ShowCondition", &AbilityConfig::ShowCondition);
    f("AvailableCondition", &AbilityConfig::AvailableCondition);
    f("BonusConfig", &AbilityConfig::BonusConfig);
    f("Complexities", &AbilityConfig::Complexities);
    f("ModesForDisable", &AbilityConfig::ModesForDisable);
    f("AbilityStats", &AbilityConfig::AbilityStats);
}

namespace {
const Registered<AbilityConfig> registered;
}

std::string AbilityConfig::TitleFormattedLocalized() const {
    return LocalizedWithVariables(Title, Level());
}

std::string AbilityConfig::DescriptionFormattedLocalized() const {
    // Static, so that the reference below can bind to an empty list when the record has no
    // parameters.
    static const std::vector<std::string> none;
    const std::vector<std::string>& parameters = DescriptionParameters ? *DescriptionParameters : none;
    const std::vector<FormatArgument> variables(parameters.begin(), parameters.end());
    return StringSystem::Strings->GetValueWithVariables(Description, variables);
}

// Both conditions must hold, and a missing one counts as met.
bool AbilityConfig::Available() const {
    return (!AvailableCondition || AvailableCondition->Check()) && (!ShowCondition || ShowCondition->Check());
}

bool AbilityConfig::CheckModeAndComplexity(const IGameplayContext* context) const {
    // Without a battle context there is nothing to restrict the ability.
    if (!context)
        return true;
    const GameplayOptions& options = context->Options();
    const int32_t complexity = std::min(static_cast<int32_t>(options.Complexity), 4);
    // Each bit of the complexity must also be set in Complexities. A complexity of 8 is first cut
    // to 4; a mask of 3 then refuses it, as 4 & ~3 is 4, and a mask of 7 admits it.
    if ((complexity & ~Complexities) != 0)
        return false;
    if (!ModesForDisable)
        return true;
    // A point without a mode is in no mode to disable the ability.
    const Ptr<ModeConfig> config = options.Mode();
    // Id 0 stands for no mode, and the test below excludes it, so an empty link in the list can't
    // match a point without a mode.
    const uint32_t mode = config ? config->ConfigId() : 0;
    return std::none_of(ModesForDisable->begin(), ModesForDisable->end(),
                        [&](const ModeConfigLink& link) { return mode != 0 && link.Id().Id == mode; });
}

} // namespace corvane

/*
 * Names the fields of each flight modifier for its record, and turns a filled modifier into a
 * screen slot, a run of preloads and a merged list of ability replacements. The concrete types
 * take the shared fields through the base's description and put their own after them. The methods
 * only read the fields, so the config must be filled before they are called.
 */
#include "game/model/modes/complexity_modifier_config.h"

#include "base/fields/fields.h"
#include "game/ground/connection/protocol/record.h"
#include "game/ground/content/strings/string_system.h"
#include "game/model/battle/collectables/preload_helper.h"
#include "game/model/mechanics/abilities/ability_config.h"
#include "game/model/mechanics/conditions/condition.h"

namespace corvane {

void FreeLifeRelay::Describe(Fields<FreeLifeRelay>& f) {
    f("Available", &FreeLifeRelay::Available);
    f("Count", &FreeLifeRelay::Count);
    f("ShipCount", &FreeLifeRelay::ShipCount);
}

void ComplexityModifierBaseConfig::Describe(Fields<ComplexityModifierBaseConfig>& f) {
    f("ActiveMissionTags", &ComplexityModifierBaseConfig::ActiveMissionTags);
    f("AdditionalSpawnBonuses", &ComplexityModifierBaseConfig::AdditionalSpawnBonuses);
    f("AdditionalReSpawnBonuses", &ComplexityModifierBaseConfig::AdditionalReSpawnBonuses);
    f("FreeLifeRelay", &ComplexityModifierBaseConfig::FreeLifeRelay);
    f("ReplaceSlotAbilities", &ComplexityModifierBaseConfig::ReplaceSlotAbilities);
    f("Title", &ComplexityModifierBaseConfig::Title);
    f("Description", &ComplexityModifierBaseConfig::Description);
    f("DescriptionParameters", &ComplexityModifierBaseConfig::DescriptionParameters);
    f("Icon", &ComplexityModifierBaseConfig::Icon);
}

void ComplexityModifierConfig::Describe(Fields<ComplexityModifierConfig>& f) {
    // The id is given to each concrete type and not to the base. It differs between the four, as
    // the shared fields alone could not tell them apart.
    f.With(ConfigTypeId{2787});
    f.Base<ComplexityModifierBaseConfig>();
}

// Adds no field: apart from its id it is described exactly like ComplexityModifierConfig, so the
// type itself carries the difference.
void FreeResurrectComplexityModifierConfig::Describe(Fields<FreeResurrectComplexityModifierConfig>& f) {
    f.With(ConfigTypeId{4105});
    f.Base<ComplexityModifierBaseConfig>();
}

void DistanceByKillComplexityModifierConfig::Describe(Fields<DistanceByKillComplexityModifierConfig>& f) {
    f.With(ConfigTypeId{4106});
    f.Base<ComplexityModifierBaseConfig>();
    f("Multiplier", &DistanceByKillComplexityModifierConfig::Multiplier);
    f("CounterTag", &DistanceByKillComplexityModifierConfig::CounterTag);
}

void MateExperienceComplexityModifierConfig::Describe(Fields<MateExperienceComplexityModifierConfig>& f) {
    f.With(ConfigTypeId{4107});
    f.Base<ComplexityModifierBaseConfig>();
    f("Multiplier", &MateExperienceComplexityModifierConfig::Multiplier);
}

std::string ComplexityModifierBaseConfig::DescriptionFormattedLocalized() const {
    // Without a string system the text comes back as stored, with no parameter put in.
    if (!StringSystem::Strings)
        return Description;
    const auto& parameters = OrEmpty(DescriptionParameters);
    // The variables keep the order of the list; an absent list gives none.
    std::vector<FormatArgument> variables(parameters.begin(), parameters.end());
    return StringSystem::Strings->GetValueWithVariables(Description, variables);
}

Ptr<UnislotData> ComplexityModifierBaseConfig::GetSlotData() const {
    const auto slot = Make<UnislotData>();
    slot->Title = Title;
    slot->Description = DescriptionFormattedLocalized();
    slot->SetIcon(Icon);
    return slot;
}

// A coroutine keeps only the pointer to this config, so the config must outlive the routine.
Routine ComplexityModifierBaseConfig::PreloadEnumerator() const {
    co_yield PreloadHelper::PreloadBonuses(AdditionalSpawnBonuses);
    co_yield PreloadHelper::PreloadBonuses(AdditionalReSpawnBonuses);
    for (const Ptr<ReplaceSlotAbilitiesInfo>& info : OrEmpty(ReplaceSlotAbilities)) {
        // An absent record or ability is passed over. The condition is checked when the loop gets
        // here, after the preloads before it, and an ability without a condition counts as
        // available.
        const Ptr<AbilityConfig> ability = info ? info->Ability.Load() : nullptr;
        if (ability && (!ability->AvailableCondition || ability->AvailableCondition->Check()))
            co_yield PreloadHelper::PreloadBonus(ability->BonusConfig);
    }
}

// Copies the records and merges nothing: modifiers with 2 and 1 records give 3, the first
// modifier's ahead, even if two of them concern the same slot. Null modifiers and absent lists add
// nothing.
std::vector<ReplaceSlotAbilitiesInfo>
ComplexityModifierBaseConfig::GatherReplaceSlotAbilities(std::span<const Ptr<ComplexityModifierBaseConfig>> modifiers) {
    std::vector<ReplaceSlotAbilitiesInfo> all;
    for (const Ptr<ComplexityModifierBaseConfig>& modifier : modifiers)
        if (modifier)
            for (const Ptr<ReplaceSlotAbilitiesInfo>& info : OrEmpty(modifier->ReplaceSlotAbilities))
                if (info) // An absent record is skipped.
                    all.push_back(*info);
    return all;
}

// A const at namespace scope is local to its source file, so another file can use the same name.
const Registered<ComplexityModifierBaseConfig, ComplexityModifierConfig, FreeResurrectComplexityModifierConfig,
                 DistanceByKillComplexityModifierConfig, MateExperienceComplexityModifierConfig>
    registered;

} // namespace corvane

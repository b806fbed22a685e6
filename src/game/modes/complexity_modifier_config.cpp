/*
 * Ties the modifier structs' members to the names of their stored fields, and makes both config
 * types known through a static object.
 */
#include "game/modes/complexity_modifier_config.h"

#include "base/fields/fields.h"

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
    f("Title", &ComplexityModifierBaseConfig::Title);
    f("Description", &ComplexityModifierBaseConfig::Description);
    f("DescriptionParameters", &ComplexityModifierBaseConfig::DescriptionParameters);
    f("Icon", &ComplexityModifierBaseConfig::Icon);
}

void ComplexityModifierConfig::Describe(Fields<ComplexityModifierConfig>& f) {
    f.With(ConfigTypeId{2787});
    // Takes over the base's eight fields, so a field added to the base description shows up here
    // without another change.
    f.Base<ComplexityModifierBaseConfig>();
}

// Constructed during static initialization; nothing refers to it by name, its construction is the
// whole effect.
const Registered<ComplexityModifierBaseConfig, ComplexityModifierConfig> registered;

} // namespace corvane

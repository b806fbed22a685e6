/*
 * Ties the generator's field names to its members under config type id 1311 and registers the
 * type.
 */
#include "game/model/carrier/fake_players_generator_config.h"

#include "base/fields/fields.h"

namespace corvane {

void FakePlayersGeneratorConfig::Describe(Fields<FakePlayersGeneratorConfig>& f) {
    f.With(ConfigTypeId{1311});
    f("Names", &FakePlayersGeneratorConfig::Names);
    f("Surnames", &FakePlayersGeneratorConfig::Surnames);
    f("Countries", &FakePlayersGeneratorConfig::Countries);
    f("AvatarsNumber", &FakePlayersGeneratorConfig::AvatarsNumber);
    f("AvatarUrls", &FakePlayersGeneratorConfig::AvatarUrls);
}

// A const at namespace scope has internal linkage, so this name cannot clash with another source
// file's.
const Registered<FakePlayersGeneratorConfig> registered;

} // namespace corvane

/*
 * Binds the three config fields that custom quest entries share to their names and registers the
 * class; concrete entry configs derive from it.
 */
#include "game/model/quests/custom_quest.h"

#include "base/fields/fields.h"

namespace corvane {

void CustomQuestBaseConfig::Describe(Fields<CustomQuestBaseConfig>& f) {
    f("ItemPrefab", &CustomQuestBaseConfig::ItemPrefab);
    f("ShowWhenNotActive", &CustomQuestBaseConfig::ShowWhenNotActive);
    f("Tags", &CustomQuestBaseConfig::Tags);
}

namespace {
const Registered<CustomQuestBaseConfig> registered;
}

} // namespace corvane

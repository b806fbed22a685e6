/*
 * Describes the health bar records for loading and finds a bar's template by its kind.
 */
#include "game/model/mechanics/gameplay_config.h"

#include "base/fields/fields.h"

namespace corvane {

void HealthBarEntry::Describe(Fields<HealthBarEntry>& f) {
    f("Type", &HealthBarEntry::Type);
    f("Prefab", &HealthBarEntry::Prefab);
}

// Scans in list order, so of two entries of one kind the earlier wins. Null entries are skipped;
// an entry with an empty Prefab still ends the search.
SceneObjectLink GameplayConfig::GetHealthBar(HealthBarType type) const {
    for (const Ptr<HealthBarEntry>& entry : HealthBars) {
        if (entry && entry->Type == type)
            return entry->Prefab;
    }
    return {};
}

void GameplayConfig::Describe(Fields<GameplayConfig>& f) {
    f.With(ConfigTypeId{1153});
    f("HealthBars", &GameplayConfig::HealthBars);
}

void DebugMechanicConfig::Describe(Fields<DebugMechanicConfig>& f) {
    f.With(ConfigTypeId{1154});
}

namespace {
const Registered<HealthBarEntry, GameplayConfig, DebugMechanicConfig> registered;
}

} // namespace corvane

#pragma once

#include "base/fields/fields.h"
#include "game/ground/content/assets/asset_links.h"

#include <optional>
#include <vector>

namespace corvane {

// Assets for the levels from MinLevel to MaxLevel, both included.
struct LevelConfigs {
    int32_t MinLevel = 0;
    int32_t MaxLevel = 0;
    std::optional<std::vector<ScriptableLink>> Configs;

    static void Describe(Fields<LevelConfigs>& f);
};

// Asset lists looked up by level.
struct ConfigsByLevel {
    std::optional<std::vector<LevelConfigs>> _items;

    static void Describe(Fields<ConfigsByLevel>& f);

    // The assets of the first entry whose range holds the level; null when none does.
    const std::vector<ScriptableLink>* Configs(int32_t level) const;
};

} // namespace corvane

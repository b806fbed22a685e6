/*
 * Finds the config list for a level by scanning authored level ranges in order.
 */
#include "game/model/battle/controller/configs_by_level.h"

namespace corvane {

void LevelConfigs::Describe(Fields<LevelConfigs>& f) {
    f("MinLevel", &LevelConfigs::MinLevel);
    f("MaxLevel", &LevelConfigs::MaxLevel);
    f("Configs", &LevelConfigs::Configs);
}

void ConfigsByLevel::Describe(Fields<ConfigsByLevel>& f) {
    f("_items", &ConfigsByLevel::_items);
}

const std::vector<ScriptableLink>* ConfigsByLevel::Configs(int32_t level) const {
    if (!_items)
        return nullptr;
    for (const LevelConfigs& item : *_items)
        if (item.MinLevel <= level && level <= item.MaxLevel)
            return item.Configs ? &*item.Configs : nullptr;
    return nullptr;
}

} // namespace corvane

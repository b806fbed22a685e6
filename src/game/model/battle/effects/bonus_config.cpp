/*
 * Binds the fields of bonuses, bonus groups and level tables to their described names, and looks
 * up bonuses by level with a plain scan in list order, so the ranges need no sorting and may
 * overlap.
 */
#include "game/model/battle/effects/bonus_config.h"

#include "base/fields/fields.h"

namespace corvane {

void BonusConfig::Describe(Fields<BonusConfig>& f) {
    f.With(ConfigTypeId{147});
    f("Title", &BonusConfig::Title);
    f("Description", &BonusConfig::Description);
    f("Icon", &BonusConfig::Icon);
    f("Back", &BonusConfig::Back);
    f("BackFilled", &BonusConfig::BackFilled);
    f("DestroyAtPause", &BonusConfig::DestroyAtPause);
    f("ReplaceThemself", &BonusConfig::ReplaceThemself);
    f("NeedGetEffect", &BonusConfig::NeedGetEffect);
    f("GroupConfig", &BonusConfig::GroupConfig);
    f("Tag", &BonusConfig::Tag);
    f("ClientTags", &BonusConfig::ClientTags);
    f("GroupPriority", &BonusConfig::GroupPriority);
    f("EffectConfigs", &BonusConfig::EffectConfigs);
    f("VisualType", &BonusConfig::VisualType);
    f("GlobalPause", &BonusConfig::GlobalPause);
    f("GlobalPauseTarget", &BonusConfig::GlobalPauseTarget);
    f("Power", &BonusConfig::Power);
}

void BonusGroupConfig::Describe(Fields<BonusGroupConfig>& f) {
    f.With(ConfigTypeId{148});
    f("Key", &BonusGroupConfig::Key);
    f("Title", &BonusGroupConfig::Title);
    f("Description", &BonusGroupConfig::Description);
    f("Type", &BonusGroupConfig::Type);
}

// No type id here, unlike the two configs above: this is a plain value held in the list of a
// BonusByLevel.
void LevelBonus::Describe(Fields<LevelBonus>& f) {
    f("MinLevel", &LevelBonus::MinLevel);
    f("MaxLevel", &LevelBonus::MaxLevel);
    f("BonusConfig", &LevelBonus::BonusConfig);
}

void BonusByLevel::Describe(Fields<BonusByLevel>& f) {
    f("Items", &BonusByLevel::_items);
}

// With ranges 1 to 5 and 5 to 10, level 5 takes the first item and level 11 gives null. The search
// stops at the first match whatever its link loads, so list order decides between overlapping
// ranges.
Ptr<BonusConfig> BonusByLevel::BonusConfig(int32_t level) const {
    for (const LevelBonus& item : _items)
        if (item.MinLevel <= level && level <= item.MaxLevel)
            return item.BonusConfig.Load();
    return nullptr;
}

// Hands back the links unloaded. For the same two ranges level 5 gives both; a bonus listed twice
// appears twice, and an uncovered level gives an empty list.
std::vector<BonusConfigLink> BonusByLevel::BonusConfigs(int32_t level) const {
    std::vector<BonusConfigLink> found;
    for (const LevelBonus& item : _items)
        if (item.MinLevel <= level && level <= item.MaxLevel)
            found.push_back(item.BonusConfig);
    return found;
}

const Registered<BonusConfig, BonusGroupConfig, LevelBonus, BonusByLevel> registered;

} // namespace corvane

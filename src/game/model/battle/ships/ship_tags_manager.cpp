/*
 * Indexes ships by raw pointer in three static places: by body tag, by the config id of each tag
 * in the ship's config, and in one set of enemies. Register and Unregister write them, while the
 * counts and the union read them through the two single-key Get overloads. No set owns its ships,
 * so a registered ship must be unregistered, or the whole index cleared, before the ship is
 * destroyed.
 */
#include "game/model/battle/ships/ship_tags_manager.h"

#include "game/model/battle/combat/body.h"
#include "game/model/battle/ships/ship.h"
#include "game/model/battle/ships/ship_config.h"

namespace corvane {

std::map<std::string, ShipTagsManager::Ships> ShipTagsManager::_byTags;
std::map<uint32_t, ShipTagsManager::Ships> ShipTagsManager::_byTagConfigs;
ShipTagsManager::Ships ShipTagsManager::_enemies;

namespace {

bool IsEnemy(BodyLayer layer) {
    switch (layer) {
    case BodyLayer::LowerEnemy:
    case BodyLayer::NormalEnemy:
    case BodyLayer::EnemyBullets:
    case BodyLayer::FragileEnemyBullets:
    case BodyLayer::BodyToBodyEnemy: return true;
    default: return false;
    }
}

// Null both for a ship without a config and for a config without tags, so callers need one check.
const std::vector<TagConfigLink>* ConfigTags(const Ship& ship) {
    const Ptr<ShipConfig> config = ship.Config();
    return config && config->Tags ? &*config->Tags : nullptr;
}

} // namespace

void ShipTagsManager::Register(Ship& ship) {
    if (ship.Body())
        if (Ships* set = Get(ship.Body()->BodyTag(), true))
            set->insert(&ship);
    if (const std::vector<TagConfigLink>* tags = ConfigTags(ship))
        for (const TagConfigLink& tag : *tags)
            if (Ships* set = Get(tag, true))
                set->insert(&ship);
    // The layer is read only now; a ship that changes layer later stays in or out of the enemies
    // until it is registered or unregistered again.
    if (IsEnemy(ship.Layer()))
        _enemies.insert(&ship);
}

void ShipTagsManager::Unregister(Ship& ship) {
    // The tag may have changed since Register; the ship must not outlive itself in any set.
    for (auto& [tag, set] : _byTags)
        set.erase(&ship);
    // Only the sets of the current config's tags are searched, so the ship must still have the
    // config it was registered with.
    if (const std::vector<TagConfigLink>* tags = ConfigTags(ship))
        for (const TagConfigLink& tag : *tags)
            if (Ships* set = Get(tag, false))
                set->erase(&ship);
    // Erased whatever the layer is now, since it may have changed since Register.
    _enemies.erase(&ship);
}

void ShipTagsManager::Clear() {
    _byTags.clear();
    _byTagConfigs.clear();
    _enemies.clear();
}

ShipTagsManager::Ships* ShipTagsManager::Get(const std::string& tag, bool create) {
    if (tag.empty())
        return nullptr;
    const auto found = _byTags.find(tag);
    if (found != _byTags.end())
        return &found->second;
    // Map nodes do not move, so the returned pointer survives the making of other sets and ends
    // with Clear.
    return create ? &_byTags[tag] : nullptr;
}

ShipTagsManager::Ships* ShipTagsManager::Get(const TagConfigLink& tag, bool create) {
    if (!tag)
        return nullptr;
    const auto found = _byTagConfigs.find(tag.ConfigId());
    if (found != _byTagConfigs.end())
        return &found->second;
    return create ? &_byTagConfigs[tag.ConfigId()] : nullptr;
}

int32_t ShipTagsManager::Count(const std::string& tag) {
    const Ships* set = Get(tag, false);
    return set ? static_cast<int32_t>(set->size()) : 0;
}

int32_t ShipTagsManager::Count(const TagConfigLink& tag) {
    const Ships* set = Get(tag, false);
    return set ? static_cast<int32_t>(set->size()) : 0;
}

int32_t ShipTagsManager::Count(const std::string& tag, const TagConfigLink& tagConfig) {
    return Count(tag) + Count(tagConfig);
}

std::vector<Ship*> ShipTagsManager::Get(const std::string& tag, const TagConfigLink& tagConfig) {
    Ships all;
    if (const Ships* set = Get(tag, false))
        all.insert(set->begin(), set->end());
    if (const Ships* set = Get(tagConfig, false))
        all.insert(set->begin(), set->end());
    // Sorted by address, so the order carries no meaning.
    return {all.begin(), all.end()};
}

} // namespace corvane

#pragma once

#include "base/block_pool.h"
#include "base/object.h"
#include "game/ground/content/configs/config_links.h"

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace corvane {

class Ship;

// The live ships of the process by body tag, by the tags of their configs, and the live enemies. Effects reach
// tagged ships through it and stage zones count them. Ships enter at SetData and leave when disabled; every scene
// load empties it. A set, once made for a key, stays (perhaps empty) until Clear.
class ShipTagsManager {
public:
    // Their nodes come from the block pool, since every spawn enters a set and every death leaves it.
    using Ships = std::set<Ship*, std::less<Ship*>, BlockPool::Allocator<Ship*>>;

    static void Register(Ship& ship);
    static void Unregister(Ship& ship);
    static void Clear();

    // None for an empty or missing key, unless `create` makes the set.
    static Ships* Get(const std::string& tag, bool create);
    static Ships* Get(const TagConfigLink& tag, bool create);
    static int32_t Count(const std::string& tag);
    static int32_t Count(const TagConfigLink& tag);
    // A ship in both sets counts twice.
    static int32_t Count(const std::string& tag, const TagConfigLink& tagConfig);
    // The union of both sets.
    static std::vector<Ship*> Get(const std::string& tag, const TagConfigLink& tagConfig);
    static const Ships& Enemies() { return _enemies; }

private:
    static std::map<std::string, Ships> _byTags;
    static std::map<uint32_t, Ships> _byTagConfigs;
    static Ships _enemies;
};

} // namespace corvane
